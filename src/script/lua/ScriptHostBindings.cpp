/*
 * Runs the binders in the order their classes depend on each other.
 */
#include "script/lua/ScriptHostBindings.h"

#include "engine/lua/EngineBindings.h"
#include "script/host/CSLuaBridge.h"
#include "script/lua/StdlibBindings.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {

void BindScriptHost(Script::Binder& b) {
  // Comes before the hand and gesture components, which name LuaComponent as their base.
  BindLuaComponent(b);
  BindCSLuaEnvComponent(b);
  BindGameObjectLuaCompExt(b);
  BindGameObjectScriptExt(b);
  BindLuaHandComponent(b);
  BindLuaInputGestureComponent(b);
  BindLuaStateMachineComp(b);
}

void RegisterScriptHostBindings() {
  // Engine and UI are added ahead of BindScriptHost, which needs their classes.
  CSLuaBridge::AddBindings(&BindEngine);
  CSLuaBridge::AddBindings(&BindUi);
  CSLuaBridge::AddBindings(&BindScriptHost);
  CSLuaBridge::AddBindings(&BindStdlib);
}

}  // namespace coil::Lua
