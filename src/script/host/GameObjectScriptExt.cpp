/*
 * Finds a node through GameObjectExt, by path or by child name, and passes it straight to
 * GetComponentLua, which answers a null node with an empty table, so neither method checks for
 * one.
 */
#include "script/host/GameObjectScriptExt.h"

#include "script/host/GameObjectLuaCompExt.h"
#include "ui/GameObjectExt.h"

namespace coil::Halden {

Script::LuaTableRef GameObjectScriptExt::FindComp(Node* go, const std::string& path, const std::string& scriptName) {
  return GameObjectLuaCompExt::GetComponentLua(GameObjectExt::FindGO(go, path), scriptName);
}

Script::LuaTableRef GameObjectScriptExt::FindCompInChild(Node* go, const std::string& name,
                                                         const std::string& scriptName) {
  return GameObjectLuaCompExt::GetComponentLua(GameObjectExt::FindGOInChild(go, name), scriptName);
}

}  // namespace coil::Halden
