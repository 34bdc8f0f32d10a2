/*
 * Gives Lua scripts VLine, a plain pair of VInt2 vectors with both fields open to reading and
 * writing.
 */
#include "bind/Bind.h"
#include "fixedpoint/VLine.h"
#include "fixedpoint/lua/FixedPointBindings.h"

namespace coil::Lua {

void BindVLine(Script::Binder& b) {
  // The lambda builds the line by brace initialisation, so its arguments must keep the order
  // point, direction.
  b.Value<VLine>("VLine", "A line through point along direction.")
      .Constructor<>("Both vectors zero.")
      .Constructor([](const VInt2& point, const VInt2& direction) { return VLine{point, direction}; },
                   "(point, direction).", Script::Params{"point", "direction"})
      .Field("point", &VLine::point, "A point on the line.")
      .Field("direction", &VLine::direction, "The line's direction.");
}

}  // namespace coil::Lua
