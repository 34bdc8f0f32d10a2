/*
 * Copies the target's world x and y in LateUpdate; without a living target the node stays where it
 * is.
 */
#include "ui/TrackCamera.h"

#include "engine/Node.h"

namespace coil {

void TrackCamera::SetTargetGO(Node* go, float x, float y) {
  m_targetGO = go;
  if (go != nullptr) go->SetPosition({x, y, 0.0f});
}

void TrackCamera::LateUpdate() {
  const Node* target = m_targetGO.Get();
  if (target == nullptr) return;
  const Vector3 at = target->Position();
  GetNode().SetPosition({at.x, at.y, GetNode().Position().z});
}

}  // namespace coil
