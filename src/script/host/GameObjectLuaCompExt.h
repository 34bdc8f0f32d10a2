#pragma once

#include <memory>
#include <string>

#include "bind/ILuaComponent.h"
#include "bind/LuaRef.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/math/Color.h"

namespace coil {

class AnimationState;
class LegacyAnimation;

// Static helpers through which scripts add, find and remove script-backed
// components by script name. A null node is "none": lookups answer none and
// removals do nothing. Main thread only.
class GameObjectLuaCompExt {
public:
  // The script-name hand-over slot: AddComponentLua puts the name here just
  // before adding the component, whose creation takes it and clears it.
  static std::string g_scripName;

  // Adds the component class that "CSCallLua_GetCompName" names for the
  // script and returns its table: none when the class is unknown (nothing is
  // added), when the component does not follow the contract, or when its
  // table does not exist yet (a node that is not active creates it when it
  // first becomes active).
  static Script::LuaTableRef AddComponentLua(Node* go, const std::string& luaScriptName);
  // The same, answering the added component as T (null when it is not a T).
  template <class T>
  static T* AddComponentLua(Node* go, const std::string& luaScriptName) {
    return dynamic_cast<T*>(AddComponent(go, luaScriptName));
  }

  // The table of the first script-backed component of go, in component
  // order, whose script name is luaScriptName or whose table is of that kind
  // ("CSCallLua_IsKindOf"); none when nothing matches.
  static Script::LuaTableRef GetComponentLua(Node* go, const std::string& luaScriptName);
  template <class T>
  static T* GetComponentLua(Node* go, const std::string& luaScriptName) {
    ILuaComponent* found = Find(go, luaScriptName);
    return found != nullptr ? dynamic_cast<T*>(found->csCompObj()) : nullptr;
  }

  // Destroys the csCompObj of every matching component at the end of the
  // frame; matches without one are left alone.
  static void RemoveComponentLua(Node* go, const std::string& luaScriptName);

  // True for none and for destroyed objects (through a handle that outlived them).
  static bool isNull(const Handle<Object>& go) { return !go.IsAlive(); }

  // The named state of a legacy animation; null for none or an unknown name.
  static std::shared_ptr<AnimationState> GetAnimationState(LegacyAnimation* ani, const std::string& name);

  // Coil has no movie player: logs that and answers false.
  static bool PlayFullScreenMovie(const std::string& path, const Color& bgColor, int controlModeLua,
                                  int scalingModeLua);

private:
  static Component* AddComponent(Node* go, const std::string& luaScriptName);
  static ILuaComponent* Find(Node* go, const std::string& luaScriptName);
};

}  // namespace coil
