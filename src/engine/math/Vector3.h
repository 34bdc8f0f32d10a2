/*
 * Provides three-component vector arithmetic on the same pattern as Vector2, plus the cross
 * product. It is the basis of the quaternion, matrix and path code, which call Cross, Normalized,
 * Distance and Lerp. Operations work by component and leave their inputs alone, except for the
 * compound assignments.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Vector2.h"

namespace coil {

// Three floats: node positions, Euler angles in degrees and scales. Equality
// is exact; use Approximately where rounding matters.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vector2 never turns into a Vector3 unnoticed; XY goes the other way and drops
  // z.
  constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

  constexpr Vector2 XY() const { return {x, y}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  // v += v is fine although o is a reference, because each component depends only on its own
  // counterpart.
  constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const {
    const float length = Magnitude();
    // The threshold keeps a zero vector from producing NaN, so callers get either a vector of
    // about unit length or exactly zero and must allow for the latter.
    return length > 1e-12f ? *this / length : Zero();
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the operands sets the sign: Right crossed with Up gives (0, 0, 1), which is
  // Forward, and swapping them gives its negative.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  // Compares axis by axis and not by distance, so two points that differ by the full tolerance on
  // all three axes still match.
  static bool Approximately(const Vector3& a, const Vector3& b, float tolerance = Math::Epsilon) {
    return Math::Approximately(a.x, b.x, tolerance) && Math::Approximately(a.y, b.y, tolerance) &&
           Math::Approximately(a.z, b.z, tolerance);
  }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace coil
