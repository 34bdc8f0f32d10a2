/*
 * Provides two-component vector arithmetic as a small value type whose operators return new values
 * or, in the compound forms, change the vector in place. Lengths, distances and normalizing all
 * build on SqrMagnitude, which avoids the square root and so suits comparing lengths.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"

namespace coil {

// A pair of floats in world units or pixels. Equality is exact; use
// Approximately where rounding matters.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // The divisor is taken by value, so v /= v.x divides both components by the old x; through a
  // reference, y would be divided by the already updated x.
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector2 Normalized() const {
    const float length = Magnitude();
    // Guards against dividing by a zero or vanishing length. (3, 4) has length 5 and gives (0.6,
    // 0.8).
    return length > 1e-12f ? *this / length : Zero();
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t is not clamped, so values outside 0 to 1 continue along the line past a or b.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  // Works on each component separately, so the result may be neither input: (1, 5) and (3, 2) give
  // (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  static bool Approximately(Vector2 a, Vector2 b, float tolerance = Math::Epsilon) {
    return Math::Approximately(a.x, b.x, tolerance) && Math::Approximately(a.y, b.y, tolerance);
  }
};

// A member operator needs the vector on the left; this free one allows 2.0f * v.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace coil
