/*
 * Compares the squared distance from the circle's centre to the rectangle's nearest point with r2.
 */
#include "match/SnakeCommon.h"

#include "engine/math/MathUtil.h"

namespace coil::Snake {

bool SnakeCommon::IsCircleIntersectRectangle(Vector2 o, float r2, Vector2 rc, Vector2 rwh) {
  const float dx = o.x - rc.x;
  const float dy = o.y - rc.y;
  // With dx = 5 and a half-width of 3, ex is 3 - 5 = -2; within the width it is 0.
  const float ex = Math::Clamp(dx, -rwh.x, rwh.x) - dx;
  const float ey = Math::Clamp(dy, -rwh.y, rwh.y) - dy;
  return ex * ex + ey * ey > r2;
}

}  // namespace coil::Snake
