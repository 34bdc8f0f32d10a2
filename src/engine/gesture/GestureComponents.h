#pragma once

namespace coil::Gesture {

// Registers the gesture layer's component classes ("Gesture.GestureArea",
// "Gesture.FingerDownDetector", "Gesture.FingerUpDetector",
// "Gesture.FingerMotionDetector", "Gesture.FingerHoverDetector",
// "Gesture.TapRecognizer") with the component registry. Idempotent.
void RegisterGestureComponents();

}  // namespace coil::Gesture
