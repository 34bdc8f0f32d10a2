#pragma once

#include <cmath>

namespace coil::Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

// Tolerance for comparisons that must survive float rounding.
inline constexpr float Epsilon = 1e-5f;

inline bool Approximately(float a, float b, float tolerance = Epsilon) { return std::fabs(a - b) <= tolerance; }

inline float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Wraps an angle in degrees into [0, 360).
inline float Repeat360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace coil::Math
