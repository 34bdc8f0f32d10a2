/*
 * Registers the fixed-point value types and integer maths with one script binder.
 */
#include "fixedpoint/lua/FixedPointBindings.h"

namespace coil::Lua {

void BindFixedPoint(Script::Binder& b) {
  BindVFactor(b);
  BindVInt(b);
  BindVInt2(b);
  BindVInt3(b);
  BindVRect(b);
  BindVLine(b);
  BindIntMath(b);
}

}  // namespace coil::Lua
