#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace coil {

// Keeps its (camera) node over a target node (registered as "TrackCamera"):
// after all per-frame updates the node moves to the target's world x and y,
// keeping its own world z. Main thread only.
class TrackCamera : public Component {
public:
  static constexpr const char* kClassName = "TrackCamera";

  Node* targetGO() const { return m_targetGO.Get(); }
  void setTargetGO(Node* target) { m_targetGO = target; }
  // Follows go, and puts go at world (x, y, 0) when it exists.
  void SetTargetGO(Node* go, float x, float y);

  void LateUpdate() override;

private:
  Handle<Node> m_targetGO;
};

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
