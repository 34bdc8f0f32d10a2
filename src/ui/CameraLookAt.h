#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace coil {

// Turns its node to face a target node's world position on LookAt()
// (registered as "CameraLookAt"). Main thread only.
class CameraLookAt : public Component {
public:
  static constexpr const char* kClassName = "CameraLookAt";

  Node* cameraTarget() const { return m_cameraTarget.Get(); }
  void setCameraTarget(Node* target) { m_cameraTarget = target; }
  void LookAt();

private:
  Handle<Node> m_cameraTarget;
};

}  // namespace coil
