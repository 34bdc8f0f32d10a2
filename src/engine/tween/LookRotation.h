#pragma once

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace coil {

// The rotation that turns a node's forward axis (+z) along forward with its
// up axis (+y) as close to up as possible. A forward of zero length answers
// the identity; a forward parallel to up takes +z (or, for a forward along
// z, +y) as the up direction instead.
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up()) {
  const Vector3 z = forward.Normalized();
  if (z.SqrMagnitude() == 0.0f) return Quaternion::Identity();
  Vector3 x = Vector3::Cross(up, z);
  if (x.SqrMagnitude() < 1e-12f) {
    const Vector3 fallback = std::fabs(z.z) < 0.9f ? Vector3::Forward() : Vector3::Up();
    x = Vector3::Cross(fallback, z);
  }
  x = x.Normalized();
  const Vector3 y = Vector3::Cross(z, x);
  // The matrix with columns x, y, z, turned into a quaternion.
  const float trace = x.x + y.y + z.z;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
  } else if (x.x > y.y && x.x > z.z) {
    const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
    q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
    q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
  }
  return q.Normalized();
}

}  // namespace coil
