#pragma once

#include <string>

#include "bind/LuaFunctionRef.h"
#include "bind/LuaRef.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace coil {

// A script behaviour of one animator state (registered as
// "LuaStateMachineComp"). Coil's animators have no behaviours of their own,
// so it sits on the animator's node and names its state in `stateName`
// (empty: every state). While enabled it holds a fresh table from
// "CSCallLua_NewLuaComponent" for `luaScriptName` and, whenever the animator
// leaves the state, calls the table's "OnStateExit"(table, animator, state
// information, layer index). Disabling it releases the table. It is not a
// script-backed component of the lookups and the reset: it never reads the
// hand-over slot. Main thread only.
class LuaStateMachineComp : public Component {
public:
  static constexpr const char* kClassName = "LuaStateMachineComp";

  // The callback's signature: (table self, animator, state information, int layerIndex).
  using LuaCallbackDelegate = Script::LuaFunctionRef;

  // Empty: no script.
  std::string luaScriptName;
  // The state this behaviour belongs to; empty: every state of the animator.
  std::string stateName;

  const Script::LuaTableRef& luaScriptObj() const { return m_luaScriptObj; }
  void setLuaScriptObj(Script::LuaTableRef table) { m_luaScriptObj = std::move(table); }

  // What the animator reports when it leaves a state (the engine calls it through its listener).
  void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Listen();
  void StopListening();

  Script::LuaTableRef m_luaScriptObj;
  LuaCallbackDelegate m_luaOnStateExit;
  Handle<Animator> m_animator;
  Animator::ListenerId m_exitListener = 0;
};

}  // namespace coil
