#pragma once

#include "bind/ScriptFixture.h"
#include "engine/lua/EngineBindings.h"
#include "fixedpoint/lua/FixedPointBindings.h"

namespace coil::Lua::Testing {

// An environment with the engine vectors and the fixed-point types bound.
class FixedPointLuaFixture : public Script::Testing::ScriptFixture {
protected:
  FixedPointLuaFixture() {
    BindVectors(Bind());
    BindFixedPoint(Bind());
  }
};

}  // namespace coil::Lua::Testing
