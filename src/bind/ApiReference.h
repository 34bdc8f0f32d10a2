#pragma once

#include <string>

#include "bind/Lua.h"

namespace coil::Script {

// The API bound in an environment as Markdown: every class and enumeration
// under Native, sorted by name, with each member's kind, signature and the
// summary its declaration carries.
std::string ApiReferenceMarkdown(lua_State* L);

}  // namespace coil::Script
