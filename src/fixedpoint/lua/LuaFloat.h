#pragma once

#include <string>

#include "bind/Bind.h"

namespace coil::Lua {

// A parameter that takes Lua floats (1.5, 2.0) and never Lua integers (2), so
// that overloads tell the two apart the way Lua does: Native.VInt(2.0) is two
// world units (2000), Native.VInt(2) two thousandths.
struct LuaFloat {
  double value = 0.0;
};

}  // namespace coil::Lua

namespace coil::Script {

template <>
struct Convert<Lua::LuaFloat> {
  using Holder = Lua::LuaFloat;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "float"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER && !lua_isinteger(L, index); }
  static Lua::LuaFloat Get(lua_State* L, int index, const ArgRef& ref) {
    if (!Is(L, index)) ThrowArgError(L, index, ref, "float");
    return {lua_tonumber(L, index)};
  }
  static void Push(lua_State* L, Lua::LuaFloat number) { lua_pushnumber(L, number.value); }
};

}  // namespace coil::Script
