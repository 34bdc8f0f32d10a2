/*
 * Runs a small state machine for each finger that went down on the node: None until its first
 * later frame, then Moving or Resting. A change ends the old state before starting the new one,
 * and both events come in the same frame.
 */
#include "engine/gesture/FingerMotionDetector.h"

namespace coil::Gesture {

bool FingerMotionDetector::Raise(FingerState state, FingerMotionPhase phase, const Touch& touch, double since) {
  FingerMotionEvent event = Record<FingerMotionEvent>(touch);
  event.phase = phase;
  event.elapsedTime = static_cast<float>(Now() - since);
  (state == FingerState::Moving ? OnFingerMove : OnFingerStationary).Raise(event);
  return IsActiveAndEnabled();
}

bool FingerMotionDetector::Step(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) {
    if (Hits(touch.position)) Track(touch);
    return true;
  }
  Finger* finger = Tracked(touch.fingerId);
  if (finger == nullptr) return true;
  // Copied because a listener may disable the detector, which clears the list that finger points
  // into.
  const FingerState previous = finger->state;
  const double previousSince = finger->stateSince;
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    Untrack(touch.fingerId);
    // A finger lifted before it moved or rested has started nothing, so there is nothing to end.
    return previous == FingerState::None || Raise(previous, FingerMotionPhase::Ended, touch, previousSince);
  }
  const FingerState now = touch.phase == TouchPhase::Moved ? FingerState::Moving : FingerState::Resting;
  if (now == previous) return Raise(now, FingerMotionPhase::Updated, touch, previousSince);
  finger->state = now;
  finger->stateSince = Now();
  const double since = finger->stateSince;
  // Ended carries the old state's full time: resting from 2.0 s to 2.5 s reports 0.5. Only then
  // does the new state's Started go out.
  if (previous != FingerState::None && !Raise(previous, FingerMotionPhase::Ended, touch, previousSince)) return false;
  return Raise(now, FingerMotionPhase::Started, touch, since);
}

void FingerMotionDetector::Update() {
  const TouchList touches = CurrentTouches();
  for (const Finger& lifted : TakeLifted(touches)) {
    if (lifted.state == FingerState::None) continue;
    const Touch gone{lifted.id, TouchPhase::Ended, lifted.downPosition, {}};
    if (!Raise(lifted.state, FingerMotionPhase::Ended, gone, lifted.stateSince)) return;
  }
  for (const Touch& touch : touches) {
    if (!Step(touch)) return;
  }
}

}  // namespace coil::Gesture
