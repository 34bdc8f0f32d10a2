#pragma once

#include "engine/lua/EngineBindings.h"
#include "fixedpoint/lua/FixedPointBindings.h"
#include "script/ScriptFixture.h"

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
