/*
 * Registers the script behaviour tied to an animator state; its base is Component, not
 * LuaComponent, so it gets none of the task methods.
 */
#include "bind/Bind.h"
#include "script/host/LuaStateMachineComp.h"
#include "script/lua/ScriptHostBindings.h"

namespace coil::Lua {

void BindLuaStateMachineComp(Script::Binder& b) {
  // The two names are bound as fields and luaScriptObj through a setter.
  b.Class<LuaStateMachineComp>("LuaStateMachineComp", "A script behaviour told when its animator state is left.")
      .Base<Component>()
      .Property("luaScriptObj", &LuaStateMachineComp::luaScriptObj, &LuaStateMachineComp::setLuaScriptObj,
                "Its script table while enabled.")
      .Field("luaScriptName", &LuaStateMachineComp::luaScriptName, "The script name; empty: no script.")
      .Field("stateName", &LuaStateMachineComp::stateName, "The animator state it belongs to; empty: every state.");
}

}  // namespace coil::Lua
