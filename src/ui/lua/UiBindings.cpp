/*
 * Runs the binding functions of the UI layer one after another on one binder.
 */
#include "ui/lua/UiBindings.h"

namespace coil::Lua {

void BindUi(Script::Binder& b) {
  BindGameObjectExt(b);
  BindJoystick(b);
  BindItemGroup(b);
  BindSpriteAnimation(b);
  BindTrackCamera(b);
  BindScrollList(b);
  BindUIEventListener(b);
  BindGraphicExt(b);
  BindSmallWidgets(b);
}

}  // namespace coil::Lua
