#pragma once

#include "engine/gesture/FingerDetector.h"
#include "engine/gesture/GestureSignal.h"
#include "engine/math/Vector2.h"

namespace coil::Gesture {

// Which directions a touch joystick reports.
enum class JoystickAxes { Both, Horizontal, Vertical };

enum class JoystickPhase { Began, Moved, Ended };

// What a touch joystick reports as its finger moves.
struct JoystickMove {
  // Ended in a record made before any finger held the stick.
  JoystickPhase phase = JoystickPhase::Ended;
  int fingerIndex = 0;
  // -1..1 on each axis, of length at most 1; zero inside the dead zone and
  // when the finger leaves.
  Vector2 axis;
  // Length of axis, 0..1.
  float magnitude = 0.0f;
  // Direction of axis in degrees, counter-clockwise from +x (0 when zero).
  float angle = 0.0f;
  // Screen pixels: where the finger went down, and where it is.
  Vector2 origin;
  Vector2 position;
};

// A virtual stick (registered as "Gesture.TouchJoystick"): a finger that
// goes down on the node's area holds it, and its offset from where it went
// down, within `radius` screen pixels, is the stick's direction.
// `OnMove` gets Began when the finger goes down, Moved whenever the axis
// changes, and Ended (axis zero) when the finger leaves or the component is
// disabled. Main thread only.
class TouchJoystick : public FingerDetector {
public:
  GestureSignal<JoystickMove> OnMove;

  float radius = 100.0f;
  // Fraction of the radius below which the axis is zero.
  float deadZone = 0.1f;
  JoystickAxes axes = JoystickAxes::Both;

  bool IsHeld() const { return m_held; }
  // The latest report; phase Ended and axis zero while not held.
  const JoystickMove& Current() const { return m_current; }

protected:
  void Update() override;
  void OnDisable() override;

private:
  void Report(JoystickPhase phase, Vector2 position);

  bool m_held = false;
  JoystickMove m_current;
};

}  // namespace coil::Gesture
