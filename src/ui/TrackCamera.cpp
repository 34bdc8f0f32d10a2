#include "ui/TrackCamera.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"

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

void CameraLookAt::LookAt() {
  const Node* target = m_cameraTarget.Get();
  if (target == nullptr) return;
  const Vector3 toward = target->Position() - GetNode().Position();
  if (toward.SqrMagnitude() == 0.0f) return;
  const Vector3 forward = toward.Normalized();
  // Forward is +z: yaw about y, then pitch about x, keeping world up.
  const float yaw = std::atan2(forward.x, forward.z) * Math::RadToDeg;
  const float pitch = -std::asin(Math::Clamp(forward.y, -1.0f, 1.0f)) * Math::RadToDeg;
  GetNode().SetRotation(Quaternion::Euler(pitch, yaw, 0.0f));
}

}  // namespace coil
