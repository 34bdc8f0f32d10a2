/*
 * Compares each finger's presence in the area with the last frame's and reports only the changes.
 * The tracked list serves as the memory: being in it means the finger was inside.
 */
#include "engine/gesture/FingerHoverDetector.h"

namespace coil::Gesture {

bool FingerHoverDetector::Raise(FingerHoverPhase phase, const Touch& touch) {
  FingerHoverEvent event = Record<FingerHoverEvent>(touch);
  event.phase = phase;
  OnFingerHover.Raise(event);
  return IsActiveAndEnabled();
}

void FingerHoverDetector::Update() {
  const TouchList touches = CurrentTouches();
  for (const Finger& lifted : TakeLifted(touches)) {
    // A vanished finger has no current position, so Exit carries the point where it was first
    // tracked, on entry.
    if (!Raise(FingerHoverPhase::Exit, Touch{lifted.id, TouchPhase::Ended, lifted.downPosition, {}})) return;
  }
  for (const Touch& touch : touches) {
    const bool onScreen = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    const bool inside = onScreen && Hits(touch.position);
    const bool wasInside = Tracked(touch.fingerId) != nullptr;
    if (inside == wasInside) continue;
    if (inside) {
      Track(touch);
    } else {
      Untrack(touch.fingerId);
    }
    // The list is updated before listeners run, so one that disables the detector leaves it empty.
    if (!Raise(inside ? FingerHoverPhase::Enter : FingerHoverPhase::Exit, touch)) return;
  }
}

}  // namespace coil::Gesture
