/*
 * Binds the core scene classes, vectors before nodes and components, and registers that with
 * CSLuaBridge.
 */
#include "engine/lua/EngineBindings.h"

#include "script/host/CSLuaBridge.h"

namespace coil::Lua {

void BindEngine(Script::Binder& b) {
  BindVectors(b);
  BindNode(b);
  BindComponent(b);
  BindAnimation(b);
  BindGestureEvents(b);
}

void RegisterEngineBindings() { CSLuaBridge::AddBindings(&BindEngine); }

}  // namespace coil::Lua
