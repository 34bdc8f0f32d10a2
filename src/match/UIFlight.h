#pragma once

#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace coil {
class Camera;
class Node;
}  // namespace coil

namespace coil::Snake {

// The camera of the user interface, on "RUV/UI/UICamera" in the current
// engine; null when there is none.
Camera* FindUICamera();

// The UI camera as a manager holds it: found when made, and looked up again
// whenever it has gone since (a new scene, a new engine).
class UICameraRef {
public:
  UICameraRef();
  Camera* Get();

private:
  Handle<Camera> m_camera;
};

// The flight of a taken food or item from the map to a user-interface target:
// the node is moved under target at the point of target's space where it shows
// on screen (through mainCamera on the map, through uiCamera in the UI),
// rescaled by uiCamera's orthographic size over mainCamera's so it keeps its
// size on screen, and sent along the Catmull-Rom path from there through
// there + middleOffset to target's origin, in target's space, with linear
// easing over duration seconds.
//
// Answers the running tween, or a null tween when a screen conversion gives
// no finite point (the node is left where it is) or no tween can be made;
// the caller then gives the node back at once.
Tween FlyToUITarget(Node& node, Node& target, const Camera& mainCamera, const Camera& uiCamera,
                    const Vector3& middleOffset, float duration);

// The end of a taken food's or item's life: FlyToUITarget through the main
// camera of the node's engine, then giveBack(node) once the flight ends; or
// giveBack(node) at once when target or a camera is missing or the flight
// cannot start. giveBack is a plain function, so the completion holds only it
// and the node's handle, small enough to allocate nothing.
void FlyToUIOrGiveBack(Node& node, Node* target, Camera* uiCamera, const Vector3& middleOffset, float duration,
                       void (*giveBack)(Node*));

}  // namespace coil::Snake
