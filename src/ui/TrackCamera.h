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

}  // namespace coil
