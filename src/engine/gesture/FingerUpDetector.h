#pragma once

#include "engine/gesture/FingerDetector.h"
#include "engine/gesture/GestureSignal.h"

namespace coil::Gesture {

// Raises OnFingerUp when a finger that went down on the node leaves the
// screen, wherever it is by then (registered as "Gesture.FingerUpDetector").
class FingerUpDetector : public FingerDetector {
public:
  GestureSignal<FingerUpEvent> OnFingerUp;

protected:
  void Update() override;

private:
  void RaiseUp(const Touch& touch, double downTime);
};

}  // namespace coil::Gesture
