#pragma once

#include <vector>

#include "bind/ApiCatalog.h"
#include "bind/Lua.h"

namespace coil::Script {

// The API bound in an environment as definition files for Lua editors (the
// ---@meta, ---@class, ---@field, ---@param, ---@return and ---@overload
// annotations that LuaLS reads): "Native.lua" with the global table and the
// classes directly under it, and one file per namespace ("Snake.lua", ...).
std::vector<ApiDocument> ApiAnnotationFiles(lua_State* L);

}  // namespace coil::Script
