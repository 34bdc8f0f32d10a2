#pragma once

#include "engine/math/Vector2.h"

namespace coil::Snake {

// Geometric helpers of the match that scripts may call too.
class SnakeCommon {
public:
  // True when the circle at o with squared radius r2 lies wholly outside the
  // rectangle centred at rc with half-extents rwh; touching counts as inside.
  static bool IsCircleIntersectRectangle(Vector2 o, float r2, Vector2 rc, Vector2 rwh);
};

}  // namespace coil::Snake
