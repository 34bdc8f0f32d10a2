#include "ui/UICameraPoint.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/ui/CanvasSpace.h"

namespace coil {

Camera* FindUICamera(const Engine& engine) {
  Node* node = engine.Find(kUICameraPath);
  return node != nullptr ? Camera::Of(*node) : nullptr;
}

Vector2 UIScreenPoint(const Node& node, const Vector3& world) {
  // Through the canvas the node is drawn with, so that the point is where
  // the renderer shows it (a screen overlay canvas needs no camera).
  if (const Canvas* canvas = UI::CanvasSpace::CanvasOf(node)) {
    Vector2 screen;
    if (UI::CanvasSpace::WorldToScreen(*canvas, node.GetEngine(), world, screen)) return screen;
  }
  if (Camera* camera = FindUICamera(node.GetEngine())) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  return {world.x, world.y};
}

float UIScaleFactor(const Node& node) {
  const Canvas* root = nullptr;
  for (const Node* at = &node; at != nullptr; at = at->Parent()) {
    if (const auto* canvas = at->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) root = canvas;
  }
  return root != nullptr ? root->ScaleFactor() : 1.0f;
}

}  // namespace coil
