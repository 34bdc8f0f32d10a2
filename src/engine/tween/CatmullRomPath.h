#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace coil {

// A Catmull-Rom curve through control points, kept as the polyline of its
// samples so it can be followed at constant speed.
//
// The curve is uniform and in full 3-D. Segment i runs from point i to point
// i + 1 and is sampled at t = 0, 1/n, ..., 1 (n samples per segment, the
// control points themselves included exactly). The missing neighbours at the
// two ends are mirrored (2 p0 - p1 and 2 pn - pn-1), so the curve leaves the
// first point towards the second and arrives at the last along the last chord.
//
// A linear path is the polyline of the points themselves. A closed path
// also runs from the last point back to the first; its curve takes its
// neighbours round the loop instead of mirroring them.
//
// Building reuses the storage of the previous path, so a path that is built
// again with no more points allocates nothing.
class CatmullRomPath {
public:
  static constexpr int kDefaultSamplesPerSegment = 10;

  // Replaces the path by the curve through points. No points: an empty path.
  void Build(std::span<const Vector3> points, int samplesPerSegment = kDefaultSamplesPerSegment,
             PathType type = PathType::CatmullRom, bool closed = false);
  void Clear();

  bool Empty() const { return m_samples.empty(); }
  const std::vector<Vector3>& Samples() const { return m_samples; }
  // Length of the polyline.
  float Length() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }
  // The point that lies the given fraction of the length along the polyline
  // (clamped to [0, 1]); the origin for an empty path.
  Vector3 PointAt(float fraction) const;

  // One point of segment p1 -> p2 with neighbours p0 and p3, t in [0, 1].
  static Vector3 Evaluate(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);

private:
  std::vector<Vector3> m_samples;
  // Polyline length from the first sample to each sample.
  std::vector<float> m_lengths;
};

}  // namespace coil
