/*
 * Asks the installed host delegate for a widget's script table and marks a set result with its
 * owner; callers must be ready for an empty table.
 */
#include "ui/ScriptTable.h"

#include "bind/ScriptComponentHost.h"

namespace coil {

Script::LuaTableRef NewWidgetScriptTable(const std::string& scriptName, Component& component,
                                         const Script::Site& owner) {
  if (scriptName.empty()) return {};
  const ScriptComponentHost::NewLuaComponentDelegate& create = ScriptComponentHost::NewLuaComponent();
  if (!create) return {};
  Script::LuaTableRef table = create(scriptName, &component);
  if (table.IsSet()) table.SetOwner(owner);
  return table;
}

}  // namespace coil
