#pragma once

#include "engine/math/Vector3.h"

namespace coil {

// A half-line from an origin; the direction is kept at length 1 (a zero
// direction stays zero, and the ray is then the origin alone).
struct Ray {
  constexpr Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction) : m_origin(origin), m_direction(direction.Normalized()) {}

  const Vector3& Origin() const { return m_origin; }
  void SetOrigin(const Vector3& origin) { m_origin = origin; }
  const Vector3& Direction() const { return m_direction; }
  void SetDirection(const Vector3& direction) { m_direction = direction.Normalized(); }
  // The point at distance along the ray.
  Vector3 GetPoint(float distance) const { return m_origin + m_direction * distance; }
  bool operator==(const Ray&) const = default;

private:
  Vector3 m_origin;
  Vector3 m_direction{0.0f, 0.0f, 1.0f};
};

}  // namespace coil
