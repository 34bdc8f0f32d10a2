/*
 * Runs the binders of the basic engine classes in sequence, value types and assets first.
 */
#include "engine/lua/EngineBasicsBindings.h"

namespace coil::Lua {

void BindEngineBasics(Script::Binder& b) {
  BindEngineValueTypes(b);
  BindAssets(b);
  BindCamera(b);
  BindRenderers(b);
  BindUiComponents(b);
  BindTimeAndInput(b);
  BindEngineLog(b);
  BindTween(b);
}

}  // namespace coil::Lua
