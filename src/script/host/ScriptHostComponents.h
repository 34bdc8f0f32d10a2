#pragma once

namespace coil {

// Registers the script host's component classes ("LuaComponent",
// "LuaHandComponent", "LuaInputGestureComponent", "LuaStateMachineComp",
// "CSLuaEnvComponent"), the engine classes they rest on (the legacy
// "Animation" and the gesture detectors) and the template fields
// `luaScriptName` (and `stateName` of LuaStateMachineComp). Idempotent.
void RegisterScriptHostComponents();

}  // namespace coil
