#pragma once

#include "engine/gesture/FingerDetector.h"
#include "engine/gesture/GestureSignal.h"

namespace coil::Gesture {

// Raises OnTap when a finger goes down on the node and comes up on it again
// within maxDuration real seconds, never having moved more than
// moveTolerance pixels from where it went down (registered as
// "Gesture.TapRecognizer").
class TapRecognizer : public FingerDetector {
public:
  GestureSignal<TapGesture> OnTap;

  float maxDuration = 0.5f;
  float moveTolerance = 20.0f;

protected:
  void Update() override;
};

}  // namespace coil::Gesture
