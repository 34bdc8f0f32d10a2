#pragma once

#include "engine/Component.h"
#include "engine/tween/TweenManager.h"

namespace coil {

// Holds an engine's TweenManager and advances its tweens in the pass their
// UpdateType names: Update and LateUpdate with the frame's game time, the
// fixed steps with the fixed delta. TweenManager::Of puts one on a persistent root node
// named "TweenManager"; destroying it kills every tween of the engine.
class TweenDriver : public Component {
public:
  TweenDriver();
  TweenManager& Manager() { return m_manager; }

protected:
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  TweenManager m_manager;
};

}  // namespace coil
