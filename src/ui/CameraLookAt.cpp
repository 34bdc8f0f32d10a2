#include "ui/CameraLookAt.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"

namespace coil {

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
