/*
 * Places a node according to a joystick's axis, always measured from the start position, so
 * offsets never add up.
 */
#include "engine/gesture/JoystickKnob.h"

#include "engine/Node.h"
#include "engine/gesture/TouchJoystick.h"

namespace coil::Gesture {

TouchJoystick* JoystickKnob::Followed() const {
  if (TouchJoystick* chosen = joystick.Get()) return chosen;
  return GetNode().GetComponentInParent<TouchJoystick>();
}

void JoystickKnob::Start() { home = GetNode().LocalPosition(); }

void JoystickKnob::LateUpdate() {
  const TouchJoystick* stick = Followed();
  const Vector2 axis = stick != nullptr ? stick->Current().axis : Vector2{};
  // With home (1, 1, 0), travel 2 and axis (0.5, 0) the node goes to (2, 1, 0).
  const Vector3 at{home.x + axis.x * travel, home.y + axis.y * travel, home.z};
  if (at.x != GetNode().LocalPosition().x || at.y != GetNode().LocalPosition().y) GetNode().SetLocalPosition(at);
}

}  // namespace coil::Gesture
