#pragma once

#include <functional>
#include <string>

#include "bind/LuaRef.h"

namespace coil {

class Component;

// The bootstrap entry points that every script-backed component calls,
// wherever its class lives:
//
//   "CSCallLua_NewLuaComponent"(scriptName, component) -> the component's table
//   "CSCallLua_IsKindOf"(table, scriptName)            -> bool
//
// The script host (CSLuaBridge) installs the accessors of its own entry
// points when it is first used, which builds the script environment, so
// that components in the layers below it (UI widgets) follow the contract
// without the host's headers. Before that, and while the host has no
// bootstrap, both delegates are empty. Main thread only.
class ScriptComponentHost {
public:
  using NewLuaComponentDelegate =
      std::function<Script::LuaTableRef(const std::string& luaScriptName, Component* compObj)>;
  using Bool_LuaTableStringDelegate =
      std::function<bool(const Script::LuaTableRef& self, const std::string& className)>;

  struct EntryPoints {
    const NewLuaComponentDelegate& (*newLuaComponent)() = nullptr;
    const Bool_LuaTableStringDelegate& (*isKindOf)() = nullptr;
  };

  ScriptComponentHost() = delete;

  static void Install(EntryPoints entryPoints);
  static const NewLuaComponentDelegate& NewLuaComponent();
  static const Bool_LuaTableStringDelegate& IsKindOf();
};

}  // namespace coil
