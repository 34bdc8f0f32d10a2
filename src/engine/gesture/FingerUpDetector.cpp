/*
 * Remembers when a finger went down on the node and reports how long it was held once it lifts, is
 * canceled or vanishes from the touch list. The release point is not hit-tested.
 */
#include "engine/gesture/FingerUpDetector.h"

namespace coil::Gesture {

void FingerUpDetector::RaiseUp(const Touch& touch, double downTime) {
  FingerUpEvent event = Record<FingerUpEvent>(touch);
  event.timeHeldDown = static_cast<float>(Now() - downTime);
  OnFingerUp.Raise(event);
}

void FingerUpDetector::Update() {
  const TouchList touches = CurrentTouches();
  for (const Finger& lifted : TakeLifted(touches)) {
    RaiseUp(Touch{lifted.id, TouchPhase::Ended, lifted.downPosition, {}}, lifted.downTime);
    if (!IsActiveAndEnabled()) return;
  }
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      if (Hits(touch.position)) Track(touch);
      continue;
    }
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) continue;
    const Finger* finger = Tracked(touch.fingerId);
    if (finger == nullptr) continue;
    // Untrack destroys the entry finger points to, so the time is read first; untracking before
    // the event leaves no stale finger if a listener disables the detector.
    const double downTime = finger->downTime;
    Untrack(touch.fingerId);
    RaiseUp(touch, downTime);
    if (!IsActiveAndEnabled()) return;
  }
}

}  // namespace coil::Gesture
