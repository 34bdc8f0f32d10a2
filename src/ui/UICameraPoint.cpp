#include "ui/UICameraPoint.h"

#include "engine/Camera.h"
#include "engine/Node.h"

namespace coil {

Camera* FindUICamera(const Engine& engine) {
  Node* node = engine.Find(kUICameraPath);
  return node != nullptr ? Camera::Of(*node) : nullptr;
}

Vector2 UIScreenPoint(const Engine& engine, const Vector3& world) {
  if (Camera* camera = FindUICamera(engine)) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  return {world.x, world.y};
}

}  // namespace coil
