#pragma once

#include <string>

#include "bind/LuaRef.h"
#include "engine/Node.h"

namespace coil::Halden {

// The script-name lookups of GameObjectExt (which lives in the UI layer,
// below the script host): the table of a script-backed component on a node
// found by path or by name. Scripts see them as the three-argument
// Halden.GameObjectExt.FindComp and FindCompInChild. Main thread only.
class GameObjectScriptExt {
public:
  // GetComponentLua(GameObjectExt::FindGO(go, path), scriptName); none when
  // the path names no node.
  static Script::LuaTableRef FindComp(Node* go, const std::string& path, const std::string& scriptName);
  // GetComponentLua(GameObjectExt::FindGOInChild(go, name), scriptName).
  static Script::LuaTableRef FindCompInChild(Node* go, const std::string& name, const std::string& scriptName);
};

}  // namespace coil::Halden
