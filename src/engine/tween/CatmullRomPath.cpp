#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace coil {

Vector3 CatmullRomPath::Evaluate(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                 float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 0 the sum reduces to p1, and at t = 1 the terms in p0, p1 and p3 cancel and leave p2.
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

void CatmullRomPath::Clear() {
  m_samples.clear();
  m_lengths.clear();
}

void CatmullRomPath::Build(std::span<const Vector3> points, int samplesPerSegment, PathType type, bool closed) {
  Clear();
  if (points.empty()) return;
  if (samplesPerSegment < 1 || type == PathType::Linear) samplesPerSegment = 1;
  const std::size_t count = points.size();
  // A closed path of one point has nowhere to go back from.
  closed = closed && count > 1;
  const std::size_t segments = closed ? count : count - 1;
  const auto at = [&](std::size_t i) -> const Vector3& { return points[i % count]; };
  m_samples.reserve(segments * static_cast<std::size_t>(samplesPerSegment) + 1);
  m_samples.push_back(points[0]);
  for (std::size_t i = 0; i < segments; ++i) {
    const Vector3& p1 = at(i);
    const Vector3& p2 = at(i + 1);
    const Vector3 p0 = closed ? at(i + count - 1) : (i > 0 ? points[i - 1] : p1 * 2.0f - p2);
    const Vector3 p3 = closed || i + 2 < count ? at(i + 2) : p2 * 2.0f - p1;
    for (int k = 1; k < samplesPerSegment; ++k) {
      m_samples.push_back(Evaluate(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(samplesPerSegment)));
    }
    // The control point itself rather than the curve at t = 1, which may be off by round-off.
    m_samples.push_back(p2);
  }
  m_lengths.reserve(m_samples.size());
  float length = 0.0f;
  m_lengths.push_back(0.0f);
  for (std::size_t i = 1; i < m_samples.size(); ++i) {
    length += Vector3::Distance(m_samples[i - 1], m_samples[i]);
    m_lengths.push_back(length);
  }
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
  if (m_samples.empty()) return Vector3::Zero();
  const float total = Length();
  // A zero length means every sample is the same point.
  if (!(fraction > 0.0f) || total <= 0.0f) return m_samples.front();
  if (fraction >= 1.0f) return m_samples.back();
  const float distance = fraction * total;
  // The first sample at or beyond the distance; the point lies on the span before it.
  const auto it = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), distance);
  std::size_t i = static_cast<std::size_t>(it - m_lengths.begin());
  if (i >= m_lengths.size()) i = m_lengths.size() - 1;
  // The search starts at the second entry, so i is at least 1 here. With lengths 0, 2, 6 and
  // fraction 0.5, the distance 3 selects i = 2 and along = (3 - 2) / 4 = 0.25.
  const float spanStart = m_lengths[i - 1];
  const float span = m_lengths[i] - spanStart;
  const float along = span > 0.0f ? (distance - spanStart) / span : 1.0f;
  return Vector3::Lerp(m_samples[i - 1], m_samples[i], along);
}

}  // namespace coil
