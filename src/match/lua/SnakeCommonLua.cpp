/*
 * Binds a geometry test as a static function, called without an instance.
 */
#include "bind/Bind.h"
#include "match/SnakeCommon.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindSnakeCommon(Script::Binder& b) {
  // r2 is a squared radius, so radius 3 is passed as 9; a 10 by 4 rectangle has rwh (5, 2).
  b.Class<Snake::SnakeCommon>("Snake.SnakeCommon", "Geometric helpers of the match.")
      .Static("IsCircleIntersectRectangle", &Snake::SnakeCommon::IsCircleIntersectRectangle,
              "Whether the circle at o of squared radius r2 lies wholly outside the rectangle at rc with half-extents "
              "rwh.", Script::Params{"o", "r2", "rc", "rwh"});
}

}  // namespace coil::Lua
