#pragma once

#include "bind/Lua.h"

namespace coil::Script {

// Opens the "pb" module (Protocol Buffers over a per-environment descriptor
// pool): pushes its table and returns 1, like any luaopen function.
int OpenPb(lua_State* L);

}  // namespace coil::Script

extern "C" int luaopen_pb(lua_State* L);
