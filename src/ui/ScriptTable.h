#pragma once

#include <string>

#include "bind/LuaRef.h"

namespace coil {

class Component;

// The script table of a widget that follows the script-component contract:
// made by the host's "CSCallLua_NewLuaComponent" for a non-empty script
// name; empty without a name, before the host is installed or when the
// bootstrap answers nothing.
Script::LuaTableRef NewWidgetScriptTable(const std::string& scriptName, Component& component,
                                         const Script::Site& owner);

}  // namespace coil
