#pragma once

#include "engine/gesture/FingerDetector.h"
#include "engine/gesture/GestureSignal.h"

namespace coil::Gesture {

// Raises OnFingerHover when a finger on the screen enters the node's area
// (Enter) and when it leaves it or the screen (Exit), whichever node it went
// down on (registered as "Gesture.FingerHoverDetector").
class FingerHoverDetector : public FingerDetector {
public:
  GestureSignal<FingerHoverEvent> OnFingerHover;

protected:
  void Update() override;

private:
  bool Raise(FingerHoverPhase phase, const Touch& touch);
};

}  // namespace coil::Gesture
