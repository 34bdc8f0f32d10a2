#pragma once

#include <array>
#include <cmath>

#include <SDL.h>

namespace coil {

// The corners of a halfWidth x halfHeight box around (cx, cy) turned by
// `degrees`, in the order DrawQuad takes them (a negative half width mirrors).
inline std::array<SDL_FPoint, 4> Turned(double cx, double cy, double halfWidth, double halfHeight, double degrees) {
  const double r = degrees * 3.14159265358979 / 180.0, c = std::cos(r), s = std::sin(r);
  const auto at = [&](double x, double y) {
    return SDL_FPoint{static_cast<float>(cx + x * c - y * s), static_cast<float>(cy + x * s + y * c)};
  };
  return {at(-halfWidth, -halfHeight), at(halfWidth, -halfHeight), at(halfWidth, halfHeight), at(-halfWidth, halfHeight)};
}

}  // namespace coil
