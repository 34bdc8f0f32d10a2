#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The script host's classes under Native: CSLuaEnvComponent, LuaComponent
// with the wait values of YieldAndCallback, GameObjectLuaCompExt,
// LuaHandComponent, LuaInputGestureComponent and LuaStateMachineComp; and
// Halden.GameObjectExt's FindComp and FindCompInChild, which find native
// components and script components alike (also methods of Node). Needs the
// engine bindings (Component, Node, the gesture records) and the UI layer's
// (Halden.GameObjectExt) first.
void BindScriptHost(Script::Binder& b);

void BindCSLuaEnvComponent(Script::Binder& b);
void BindLuaComponent(Script::Binder& b);
void BindGameObjectLuaCompExt(Script::Binder& b);
void BindGameObjectScriptExt(Script::Binder& b);
void BindLuaHandComponent(Script::Binder& b);
void BindLuaInputGestureComponent(Script::Binder& b);
void BindLuaStateMachineComp(Script::Binder& b);

// Adds the engine bindings, the UI layer's, then BindScriptHost and the
// standard library's BindStdlib, to the
// bindings of every new script environment.
void RegisterScriptHostBindings();

}  // namespace coil::Lua
