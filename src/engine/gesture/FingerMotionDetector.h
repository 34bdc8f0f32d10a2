#pragma once

#include "engine/gesture/FingerDetector.h"
#include "engine/gesture/GestureSignal.h"

namespace coil::Gesture {

// Follows the fingers that went down on the node (registered as
// "Gesture.FingerMotionDetector"): OnFingerMove while one moves,
// OnFingerStationary while one rests, each with the phases Started, Updated
// and Ended (FingerMotionEvent).
class FingerMotionDetector : public FingerDetector {
public:
  GestureSignal<FingerMotionEvent> OnFingerMove;
  GestureSignal<FingerMotionEvent> OnFingerStationary;

protected:
  void Update() override;

private:
  // False when the detector was disabled or destroyed by a listener.
  bool Step(const Touch& touch);
  bool Raise(FingerState state, FingerMotionPhase phase, const Touch& touch, double since);
};

}  // namespace coil::Gesture
