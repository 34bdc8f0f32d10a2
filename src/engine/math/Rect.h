/*
 * Stores a rectangle as corner and size, and derives its far edges and centre on demand. The code
 * expects sizes of zero or more: nothing corrects a negative one, and Contains is then false for
 * every point.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace coil {

// An axis-aligned rectangle given by its minimum corner and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}

  // Does not sort its arguments, so xMax below xMin yields a negative width.
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Edges included.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
  // Strict comparisons, unlike Contains: unit squares at x = 0 and x = 1 share an edge and don't
  // overlap, yet a point on that edge lies in both.
  constexpr bool Overlaps(const Rect& o) const {
    return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

// An axis-aligned rectangle of whole pixels.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace coil
