/*
 * Registers a LuaComponent subclass whose gesture callbacks are plain fields, so a script
 * subscribes by assigning a function.
 */
#include "bind/Bind.h"
#include "script/host/LuaInputGestureComponent.h"
#include "script/lua/ScriptHostBindings.h"

namespace coil::Lua {

void BindLuaInputGestureComponent(Script::Binder& b) {
  using C = LuaInputGestureComponent;
  // OnFingerMove and OnFingerStationary receive the same event type and differ in whether the
  // finger moves. BindScriptHost registers the base class before this one.
  b.Class<C>("LuaInputGestureComponent", "A LuaComponent that passes its node's gesture events to script functions.")
      .Base<LuaComponent>()
      .Field("OnFingerHover", &C::OnFingerHover, "Called with each Gesture.FingerHoverEvent.")
      .Field("OnFingerDown", &C::OnFingerDown, "Called with each Gesture.FingerDownEvent.")
      .Field("OnFingerUp", &C::OnFingerUp, "Called with each Gesture.FingerUpEvent.")
      .Field("OnFingerClick", &C::OnFingerClick, "Called with each Gesture.TapGesture.")
      .Field("OnFingerMove", &C::OnFingerMove, "Called with each Gesture.FingerMotionEvent of a moving finger.")
      .Field("OnFingerStationary", &C::OnFingerStationary,
             "Called with each Gesture.FingerMotionEvent of a resting finger.");
}

}  // namespace coil::Lua
