#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The engine classes that component scripts use from the start, under
// Native: Vector2, Vector3, Node, Component, Animator with its
// AnimatorStateInfo, the legacy Animation with its AnimationState, and the
// gesture detectors' event records (Native.Gesture.*).
void BindEngine(Script::Binder& b);

void BindVectors(Script::Binder& b);
void BindNode(Script::Binder& b);
void BindComponent(Script::Binder& b);
void BindAnimation(Script::Binder& b);
void BindGestureEvents(Script::Binder& b);

}  // namespace coil::Lua
