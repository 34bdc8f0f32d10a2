/*
 * Follows fingers from a press on the node and drops each at its first disqualifying frame, so a
 * finger that strays too far can't tap by coming back.
 */
#include "engine/gesture/TapRecognizer.h"

namespace coil::Gesture {

void TapRecognizer::Update() {
  const TouchList touches = CurrentTouches();
  // The result is ignored on purpose: a finger that vanished without an Ended touch makes no tap.
  TakeLifted(touches);
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      if (Hits(touch.position)) Track(touch);
      continue;
    }
    const Finger* finger = Tracked(touch.fingerId);
    if (finger == nullptr) continue;
    const bool near = Vector2::Distance(touch.position, finger->downPosition) <= moveTolerance;
    const double held = Now() - finger->downTime;
    if (near && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) continue;
    Untrack(touch.fingerId);
    // Both limits are inclusive: with the defaults, 20 pixels and 0.5 s still count, and the
    // release must hit the node again.
    if (!near || touch.phase != TouchPhase::Ended || held > maxDuration || !Hits(touch.position)) continue;
    TapGesture tap = Record<TapGesture>(touch);
    tap.elapsedTime = static_cast<float>(held);
    OnTap.Raise(tap);
    if (!IsActiveAndEnabled()) return;
  }
}

}  // namespace coil::Gesture
