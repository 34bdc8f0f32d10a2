#pragma once

#include "engine/gesture/FingerDetector.h"
#include "engine/gesture/GestureSignal.h"

namespace coil::Gesture {

// Raises OnFingerDown when a finger goes down on the node
// (registered as "Gesture.FingerDownDetector").
class FingerDownDetector : public FingerDetector {
public:
  GestureSignal<FingerDownEvent> OnFingerDown;

protected:
  void Update() override;
};

}  // namespace coil::Gesture
