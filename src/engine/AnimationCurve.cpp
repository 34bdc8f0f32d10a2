/*
 * Evaluates and edits a curve of keys. Every insertion goes through AddKey, which keeps the keys
 * sorted by strictly increasing, finite times; Evaluate relies on that for its binary search, and
 * both it and SmoothTangents for dividing by time differences that are not zero. The factory
 * functions only choose tangents and hand two keys to the constructor.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

bool EarlierThan(const Keyframe& key, float time) { return key.time < time; }

bool Usable(const Keyframe& key) { return std::isfinite(key.time) && std::isfinite(key.value); }

}  // namespace

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) { SetKeys(keys); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Avoids a division by zero. Constant then offers two keys at one time, of which the second is
  // refused, leaving a single key with valueStart.
  if (timeStart == timeEnd) return Constant(timeStart, timeEnd, valueStart);
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  const Keyframe keys[] = {{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}};
  return AnimationCurve(keys);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  const Keyframe keys[] = {{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
  return AnimationCurve(keys);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const Keyframe keys[] = {{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}};
  return AnimationCurve(keys);
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.0f;
  // A NaN fails both range checks below, and the search would then answer the first key, which has
  // no key before it.
  if (std::isnan(time)) return m_keys.front().value;
  if (time <= m_keys.front().time) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;
  // The time lies strictly between the first and last key here, so next and the key before it both
  // exist.
  const auto next = std::lower_bound(m_keys.begin(), m_keys.end(), time, EarlierThan);
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  // A step holds the earlier value until the later key's time, where the search no longer lands in
  // this segment's inside.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float span = k1.time - k0.time;
  const float t = (time - k0.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Hermite weights; tangents are per second, hence the factor span below. With flat keys (0, 0)
  // and (1, 10), time 0.25 gives h01 = 0.15625 and the value 1.5625.
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!Usable(key)) return -1;
  const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time, EarlierThan);
  if (at != m_keys.end() && at->time == key.time) return -1;
  const auto inserted = m_keys.insert(at, key);
  return static_cast<int>(inserted - m_keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
  const int index = AddKey(Keyframe{time, value, 0.0f, 0.0f});
  // Only the new key is smoothed; its neighbours keep their tangents.
  if (index >= 0) SmoothTangents(index);
  return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= Length() || !Usable(key)) return -1;
  const Keyframe old = m_keys[static_cast<std::size_t>(index)];
  m_keys.erase(m_keys.begin() + index);
  const int moved = AddKey(key);
  // The new time is taken by another key, so the old key goes back to its old place and the curve
  // is unchanged.
  if (moved < 0) m_keys.insert(m_keys.begin() + index, old);
  return moved;
}

bool AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) return false;
  m_keys.erase(m_keys.begin() + index);
  return true;
}

bool AnimationCurve::SmoothTangents(int index) {
  if (index < 0 || index >= Length()) return false;
  if (Length() == 1) {
    m_keys.front().inTangent = m_keys.front().outTangent = 0.0f;
    return true;
  }
  const auto i = static_cast<std::size_t>(index);
  // At an end, the key stands in for its missing neighbour. Keys (0, 0), (1, 5), (4, 8) give the
  // middle one the slope 8 / 4 = 2.
  const Keyframe& before = m_keys[index > 0 ? i - 1 : i];
  const Keyframe& after = m_keys[index + 1 < Length() ? i + 1 : i];
  const float slope = (after.value - before.value) / (after.time - before.time);
  m_keys[i].inTangent = m_keys[i].outTangent = slope;
  return true;
}

void AnimationCurve::SetKeys(std::span<const Keyframe> keys) {
  m_keys.clear();
  // When several keys share a time, the first in the input wins.
  for (const Keyframe& key : keys) AddKey(key);
}

}  // namespace coil
