#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace coil {

// An axis-aligned box given by its centre and its extents (half its size).
// Negative extents are kept as given; such a box contains nothing.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  static constexpr Bounds MinMax(const Vector3& min, const Vector3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
  }

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // Faces included.
  constexpr bool Contains(const Vector3& p) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Touching faces count as intersecting.
  constexpr bool Intersects(const Bounds& o) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    const Vector3 olo = o.Min();
    const Vector3 ohi = o.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  // Grows the box to take the point in.
  void Encapsulate(const Vector3& p) {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  void Encapsulate(const Bounds& o) {
    Encapsulate(o.Min());
    Encapsulate(o.Max());
  }
  // Grows the size by amount on every axis.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

  // The point of the box nearest p (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return {std::clamp(p.x, lo.x, std::max(lo.x, hi.x)), std::clamp(p.y, lo.y, std::max(lo.y, hi.y)),
            std::clamp(p.z, lo.z, std::max(lo.z, hi.z))};
  }
  float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

  // The distance along the ray to where it enters the box (0 from inside),
  // or none when it misses. A ray parallel to a slab misses unless its
  // origin lies within that slab.
  std::optional<float> IntersectRay(const Ray& ray) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    const float origin[3] = {ray.Origin().x, ray.Origin().y, ray.Origin().z};
    const float direction[3] = {ray.Direction().x, ray.Direction().y, ray.Direction().z};
    const float low[3] = {lo.x, lo.y, lo.z};
    const float high[3] = {hi.x, hi.y, hi.z};
    float enter = 0.0f;
    float leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
      if (direction[axis] == 0.0f) {
        if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
        continue;
      }
      float t0 = (low[axis] - origin[axis]) / direction[axis];
      float t1 = (high[axis] - origin[axis]) / direction[axis];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      if (enter > leave) return std::nullopt;
    }
    return enter;
  }

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace coil
