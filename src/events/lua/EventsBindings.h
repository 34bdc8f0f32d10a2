#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// EventCenter with script functions as listeners, and EventParams, under
// Native. Listeners of scene nodes need the engine bindings (Node) in the
// same environment.
void BindEvents(Script::Binder& b);

void BindEventParams(Script::Binder& b);
void BindEventCenter(Script::Binder& b);

}  // namespace coil::Lua
