#pragma once

#include <span>
#include <vector>

namespace coil {

// One key of an AnimationCurve: a value at a time, and the slopes (value per
// second) with which the curve arrives at it and leaves it. An infinite
// tangent makes the segment on that side a step.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  bool operator==(const Keyframe&) const = default;
};

// A curve through keys, kept sorted by time; between two keys it is the cubic
// Hermite segment of their values and tangents. Before the first key it holds
// the first value, after the last the last value; without keys it is 0.
class AnimationCurve {
public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::span<const Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // The same value from timeStart to timeEnd.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // Flat at both keys: starts and ends slowly.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  // Inserts the key in time order and answers its index; a key at the time of
  // an existing one is refused (-1), as are non-finite times and values.
  int AddKey(const Keyframe& key);
  // A key at (time, value) whose tangents are smoothed to its neighbours.
  int AddKey(float time, float value);
  // Replaces the key at index by key (re-sorted; answers its new index), -1
  // for an index out of range or a time another key has.
  int MoveKey(int index, const Keyframe& key);
  // False for an index out of range.
  bool RemoveKey(int index);
  // Smooths the tangents of the key at index: both become the slope between
  // its neighbours (an end key takes the slope to its one neighbour).
  bool SmoothTangents(int index);

  int Length() const { return static_cast<int>(m_keys.size()); }
  const std::vector<Keyframe>& Keys() const { return m_keys; }
  // Replaces every key (sorted; keys at a time already taken are dropped).
  void SetKeys(std::span<const Keyframe> keys);

private:
  std::vector<Keyframe> m_keys;
};

}  // namespace coil
