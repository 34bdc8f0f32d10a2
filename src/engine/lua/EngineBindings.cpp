#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindEngine(Script::Binder& b) {
  BindVectors(b);
  BindNode(b);
  BindComponent(b);
  BindAnimation(b);
  BindGestureEvents(b);
}

}  // namespace coil::Lua
