/*
 * Forwards an animator's state exits to a script table for as long as the component is enabled.
 * OnEnable subscribes, creates the table and fetches its "OnStateExit"; each exit then passes the
 * state filter and reaches that function. OnDisable undoes this, listener first.
 */
#include "script/host/LuaStateMachineComp.h"

#include "diag/Log.h"
#include "engine/Node.h"
#include "script/host/CSLuaBridge.h"

namespace coil {
namespace {

constexpr Script::Site kStateMachineTableOwner{"LuaStateMachineComp", "luaScriptObj"};

}  // namespace

void LuaStateMachineComp::OnEnable() {
  Listen();
  if (luaScriptName.empty()) return;
  if (const CSLuaBridge::NewLuaComponentDelegate& create = CSLuaBridge::NewLuaComponent()) {
    m_luaScriptObj = create(luaScriptName, this);
    m_luaScriptObj.SetOwner(kStateMachineTableOwner);
  }
  // Fetched once per enabling, so setLuaScriptObj alone does not change the function that exits
  // call.
  m_luaOnStateExit = m_luaScriptObj.Method("OnStateExit");
}

void LuaStateMachineComp::OnDisable() {
  StopListening();
  m_luaOnStateExit.Reset();
  m_luaScriptObj.Reset();
}

void LuaStateMachineComp::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
  if (!stateName.empty() && !stateInfo.IsName(stateName)) return;
  if (m_luaOnStateExit.IsSet()) m_luaOnStateExit.Call(&animator, stateInfo, layerIndex);
}

void LuaStateMachineComp::Listen() {
  Animator* animator = GetNode().GetComponent<Animator>();
  if (animator == nullptr) {
    // OnEnable still creates the table after this; m_animator stays empty, so StopListening has
    // nothing to remove.
    Halden::Log::Error("\"" + GetNode().Name() + "\" has no Animator whose state exits it could report",
                       "LuaStateMachineComp");
    return;
  }
  m_animator = animator;
  m_exitListener = animator->AddStateExitListener(
      [self = Handle<LuaStateMachineComp>(this)](Animator& source, const AnimatorStateInfo& info, int layer) {
        if (LuaStateMachineComp* behaviour = self.Get()) behaviour->OnStateExit(source, info, layer);
      });
}

void LuaStateMachineComp::StopListening() {
  // m_exitListener keeps its old value afterwards, but it is used only together with a live
  // m_animator.
  if (Animator* animator = m_animator.Get()) animator->RemoveStateExitListener(m_exitListener);
  m_animator.Reset();
}

}  // namespace coil
