/*
 * Ties the gesture classes to the names under which the shared component registry knows them.
 */
#include "engine/gesture/GestureComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/gesture/FingerDownDetector.h"
#include "engine/gesture/FingerHoverDetector.h"
#include "engine/gesture/FingerMotionDetector.h"
#include "engine/gesture/FingerUpDetector.h"
#include "engine/gesture/GestureArea.h"
#include "engine/gesture/JoystickKnob.h"
#include "engine/gesture/TapRecognizer.h"
#include "engine/gesture/TouchJoystick.h"

namespace coil::Gesture {

// The class comment in each header repeats the name given here, so a rename has to change both
// places.
void RegisterGestureComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<GestureArea>("Gesture.GestureArea");
  registry.Register<FingerDownDetector>("Gesture.FingerDownDetector");
  registry.Register<FingerUpDetector>("Gesture.FingerUpDetector");
  registry.Register<FingerMotionDetector>("Gesture.FingerMotionDetector");
  registry.Register<FingerHoverDetector>("Gesture.FingerHoverDetector");
  registry.Register<TapRecognizer>("Gesture.TapRecognizer");
  // These last two work as a pair: a knob reads a joystick's axis and, without one, rests at its
  // home position.
  registry.Register<TouchJoystick>("Gesture.TouchJoystick");
  registry.Register<JoystickKnob>("Gesture.JoystickKnob");
}

}  // namespace coil::Gesture
