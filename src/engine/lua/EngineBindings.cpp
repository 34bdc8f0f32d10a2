#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindEngine(Script::Binder& b) {
  BindVectors(b);
  BindNode(b);
  BindComponent(b);
  BindAnimator(b);
  BindLegacyAnimation(b);
  BindGestureEvents(b);
}

void BindEngineBasics(Script::Binder& b) {
  BindEngineValueTypes(b);
  BindAssets(b);
  BindCamera(b);
  BindSpriteRenderer(b);
  BindCanvas(b);
  BindUiComponents(b);
  BindTime(b);
  BindInput(b);
  BindEngineLog(b);
  BindTween(b);
  BindWebRequest(b);
}

}  // namespace coil::Lua
