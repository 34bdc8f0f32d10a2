#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Vector3.h"

namespace coil::Gesture {

class TouchJoystick;

// The visible stick of a touch joystick (registered as
// "Gesture.JoystickKnob"): after every update it puts its node at `home`
// plus the joystick's axis times `travel`, in the node's local units, so the
// knob follows the finger and springs back when it leaves. `home` is the
// node's local position when the knob starts. Main thread only.
class JoystickKnob : public Component {
public:
  // The joystick followed; nil: the first one on this node or its ancestors.
  Handle<TouchJoystick> joystick;
  // Local units the knob moves at a full axis.
  float travel = 1.0f;
  Vector3 home;

  // The joystick followed now, or nil.
  TouchJoystick* Followed() const;

protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace coil::Gesture
