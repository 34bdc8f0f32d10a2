/*
 * Collects the class binders into one function and hands it to the script bridge, behind the
 * engine bindings.
 */
#include "script/lua/ScriptHostBindings.h"

#include "engine/lua/EngineBindings.h"
#include "script/host/CSLuaBridge.h"

namespace coil::Lua {

void BindScriptHost(Script::Binder& b) {
  // Goes before the hand and gesture components, which name LuaComponent as their base.
  BindLuaComponent(b);
  BindCSLuaEnvComponent(b);
  BindGameObjectLuaCompExt(b);
  BindLuaHandComponent(b);
  BindLuaInputGestureComponent(b);
  BindLuaStateMachineComp(b);
}

void RegisterScriptHostBindings() {
  RegisterEngineBindings();
  CSLuaBridge::AddBindings(&BindScriptHost);
}

}  // namespace coil::Lua
