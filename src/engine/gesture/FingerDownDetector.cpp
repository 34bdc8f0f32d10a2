/*
 * Reports touches that begin on the node, keeping no finger between frames, and stops once a
 * listener disables it.
 */
#include "engine/gesture/FingerDownDetector.h"

namespace coil::Gesture {

void FingerDownDetector::Update() {
  for (const Touch& touch : CurrentTouches()) {
    if (touch.phase != TouchPhase::Began || !Hits(touch.position)) continue;
    OnFingerDown.Raise(Record<FingerDownEvent>(touch));
    if (!IsActiveAndEnabled()) return;
  }
}

}  // namespace coil::Gesture
