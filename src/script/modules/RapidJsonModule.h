#pragma once

#include "bind/Lua.h"

namespace coil::Script {

// Opens the "rapidjson" module: pushes its table and returns 1, like any
// luaopen function, so it can sit in package.preload.
int OpenRapidJson(lua_State* L);

}  // namespace coil::Script

extern "C" int luaopen_rapidjson(lua_State* L);
