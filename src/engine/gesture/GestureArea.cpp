/*
 * Decides which camera a node is seen through and whether a screen point lands on its rectangle,
 * by taking the point from screen to world to the node's local space.
 */
#include "engine/gesture/GestureArea.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace coil::Gesture {

Camera* GestureArea::CameraFor(const Node& node) {
  if (const auto* area = node.GetComponent<GestureArea>(); area != nullptr) {
    // An area whose camera handle is empty falls through to the canvas, then to the main camera.
    if (Camera* camera = area->camera.Get()) return camera;
  }
  if (const auto* canvas = node.GetComponentInParent<Canvas>(); canvas != nullptr) {
    if (Camera* camera = canvas->WorldCamera()) return camera;
  }
  return node.GetEngine().MainCamera();
}

bool GestureArea::HitTest(const Node& node, Vector2 screenPoint) {
  const Camera* camera = CameraFor(node);
  if (camera == nullptr) return false;
  const auto* area = node.GetComponent<GestureArea>();
  const Rect& rect = area != nullptr ? area->rect : kDefaultRect;
  const Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  // The node's own z replaces the camera's, which puts the point in the node's plane before it is
  // turned into local units.
  const Vector3 local = node.InverseTransformPoint({world.x, world.y, node.Position().z});
  return rect.Contains({local.x, local.y});
}

}  // namespace coil::Gesture
