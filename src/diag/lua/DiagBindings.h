#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// Diagnostics under Native: Halden.Log, Halden.Console with its
// Halden.Console.Log records, ShowFPS, ServerConsole and
// Halden.ExtendDebugClass. Needs the engine bindings (Component, KeyCode,
// LogType, Rect, Vector2, Color) first.
void BindDiag(Script::Binder& b);

void BindLog(Script::Binder& b);
void BindExtendDebugClass(Script::Binder& b);
void BindConsole(Script::Binder& b);
void BindShowFPS(Script::Binder& b);
void BindServerConsole(Script::Binder& b);

}  // namespace coil::Lua
