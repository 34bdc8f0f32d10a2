/*
 * Moves a node from the map into user-interface space and sends it to a target there.
 * FlyToUIOrGiveBack checks target and cameras, then lets FlyToUITarget convert the position,
 * reparent the node and build the tween. The node goes to giveBack at once if no tween results,
 * otherwise on completion.
 */
#include "match/UIFlight.h"

#include <array>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"

namespace coil::Snake {

Camera* FindUICamera() {
  Engine* engine = Engine::Current();
  Node* node = engine != nullptr ? engine->Find("RUV/UI/UICamera") : nullptr;
  return node != nullptr ? Camera::Of(*node) : nullptr;
}

UICameraRef::UICameraRef() : m_camera(FindUICamera()) {}

Camera* UICameraRef::Get() {
  if (!m_camera.IsAlive()) m_camera = FindUICamera();
  return m_camera.Get();
}

Tween FlyToUITarget(Node& node, Node& target, const Camera& mainCamera, const Camera& uiCamera,
                    const Vector3& middleOffset, float duration) {
  const Vector3 screen = mainCamera.WorldToScreenPoint(node.Position());
  const Vector3 local = target.InverseTransformPoint(uiCamera.ScreenToWorldPoint(screen));
  // Checked before the node is touched, so a failed conversion leaves its parent, position and
  // scale alone.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return {};
  const Vector3 start(local.x, local.y, 0.0f);
  node.SetParent(&target);
  node.SetLocalPosition(start);
  // Orthographic sizes of 5 for the UI and 10 for the map halve the scale.
  node.SetLocalScale(node.LocalScale() * (uiCamera.OrthographicSize() / mainCamera.OrthographicSize()));
  const std::array<Vector3, 3> points = {start, start + middleOffset, Vector3::Zero()};
  return Tweens::PathTo(node, points, duration, TweenSpace::Local).SetEase(Ease::Linear);
}

void FlyToUIOrGiveBack(Node& node, Node* target, Camera* uiCamera, const Vector3& middleOffset, float duration,
                       void (*giveBack)(Node*)) {
  Camera* mainCamera = node.GetEngine().MainCamera();
  if (target == nullptr || uiCamera == nullptr || mainCamera == nullptr) {
    giveBack(&node);
    return;
  }
  // The node may be destroyed during the flight, so the completion holds a handle instead of a
  // reference.
  const Handle<Node> handle(&node);
  Tween flight = FlyToUITarget(node, *target, *mainCamera, *uiCamera, middleOffset, duration);
  if (!flight.IsAlive()) {
    giveBack(&node);
    return;
  }
  flight.OnComplete([handle, giveBack] { giveBack(handle.Get()); });
}

}  // namespace coil::Snake
