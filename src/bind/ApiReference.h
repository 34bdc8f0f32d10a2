#pragma once

#include <vector>

#include "bind/ApiCatalog.h"
#include "bind/Lua.h"

namespace coil::Script {

// The API bound in an environment as Markdown pages: "index.md" with every
// namespace and class and the members withheld from scripts, and one page per
// namespace ("Native.md", "Snake.md", ...) with each class's members, their
// kind, signature (callbacks as fun(...): ...) and the summary their
// declaration carries.
std::vector<ApiDocument> ApiReferencePages(lua_State* L);

// The anchor of a class's heading on its page ("Snake.SnakeCS" -> "snakesnakecs").
std::string ApiAnchor(const std::string& className);

}  // namespace coil::Script
