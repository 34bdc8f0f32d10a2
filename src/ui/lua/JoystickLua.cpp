/*
 * Exposes the on-screen stick and the touch button to scripts. Both classes follow one pattern:
 * the builder chains base, fields, properties and methods, then is passed to DeclareEvent once for
 * each event. Scripts can feed touches in through the OnTouch methods that take a position, and
 * hear the results through the events. The two classes differ in the arguments of their move event
 * and in the spelling of one method.
 */
#include "bind/Bind.h"
#include "ui/JButton.h"
#include "ui/Joystick.h"
#include "ui/lua/EventMethods.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {

void BindJoystick(Script::Binder& b) {
  // The builder is kept in a variable because DeclareEvent, a free function, needs it after the
  // chain ends.
  auto stick =
      b.Class<Joystick>("Joystick",
                        "An on-screen stick: one finger in the touch area moves the knob and reports the direction.");
  // Names are case-sensitive in Lua, and this class spells its release method onTouchEnded with a
  // small o, while JButton below has OnTouchEnded. OnDisable is bound to the very function behind
  // Reset, so a change to Reset changes both.
  stick.Base<Component>()
          .Property("control", &Joystick::control, &Joystick::setControl, "The knob node, moved in its parent's space.")
          .Field("touchArea", &Joystick::touchArea, "Where a finger may start, in screen pixels.")
          .Field("controlRadius", &Joystick::controlRadius, "Largest knob offset.")
          .Field("deadRadius", &Joystick::deadRadius, "Distances below this are ignored.")
          .Field("locked", &Joystick::locked,
                 "true: distances from the knob's screen position; false: from where the finger went down.")
          .Property("isOnArea", &Joystick::isOnArea, "A finger is being tracked.")
          .Method("LayLeft", &Joystick::LayLeft, "Places the stick in the left bottom corner, then measures it.")
          .Method("LayRight", &Joystick::LayRight, "Places the stick in the right bottom corner, then measures it.")
          .Method("OnTouchBegan", &Joystick::OnTouchBegan, "A finger went down at the screen point.",
                  Script::Params{"position"})
          .Method("OnTouchMoved", &Joystick::OnTouchMoved, "The tracked finger moved to the screen point.",
                  Script::Params{"position"})
          .Method("onTouchEnded", &Joystick::onTouchEnded, "The tracked finger lifted.", Script::Params{"position"})
          .Method("OnTouchCanceled", &Joystick::OnTouchCanceled, "The tracked finger was cancelled.",
                  Script::Params{"position"})
          .Method("Reset", &Joystick::Reset, "Forgets the finger and puts the knob home, raising nothing.")
          .Method("ReplaceImmediate", &Joystick::ReplaceImmediate,
                  "Knob (and, unless locked, the stick) back home.")
          .Method("OnDisable", &Joystick::Reset, "The same as Reset.");
  // The event names sit beside similar method names: OnTouchBegan takes a touch in, OnTouchDown
  // reports one that counted.
  DeclareEvent(stick, "OnTouchDown", &Joystick::OnTouchDown, "touch-down outside the dead zone: fn().");
  // A handler has to look at its first argument to know which component it got. A direction of 30
  // degrees arrives as fn(11, 0.866) and then fn(12, 0.5).
  DeclareEvent(stick, "OnTouchMove", &Joystick::OnTouchMove,
               "accepted move, twice: fn(11, cosine) then fn(12, sine).");
  // A tracked finger can end by release or by cancel, so a script that must undo its press state
  // needs handlers for both.
  DeclareEvent(stick, "OnTouchUp", &Joystick::OnTouchUp, "release: fn().");
  DeclareEvent(stick, "OnTouchCancel", &Joystick::OnTouchCancel, "cancel: fn().");

  auto button = b.Class<JButton>("JButton", "An on-screen touch button: one finger on its rectangle.");
  // The property isOnArea gets no setter: the pressed state comes from the touch methods.
  button.Base<Component>()
                    .Field("touchArea", &JButton::touchArea, "Where a finger may start, in screen pixels.")
                    .Property("isOnArea", &JButton::isOnArea, "A finger is pressing the button.")
                    .Method("LayLeft", &JButton::LayLeft, "Places it in the left bottom corner; its rectangle is the touch area.")
                    .Method("LayRight", &JButton::LayRight,
                            "Places it in the right bottom corner; its rectangle is the touch area.")
                    .Method("OnTouchBegan", &JButton::OnTouchBegan, "A finger went down at the screen point.",
                            Script::Params{"position"})
                    .Method("OnTouchMoved", &JButton::OnTouchMoved, "The tracked finger moved to the screen point.",
                            Script::Params{"position"})
                    .Method("OnTouchEnded", &JButton::OnTouchEnded, "The tracked finger lifted.",
                            Script::Params{"position"})
                    .Method("OnTouchCanceled", &JButton::OnTouchCanceled, "The tracked finger was cancelled.",
                            Script::Params{"position"})
                    .Method("Reset", &JButton::Reset, "Forgets the finger, raising nothing.")
                    .Method("OnDisable", &JButton::Reset, "The same as Reset.");
  DeclareEvent(button, "OnTouchDown", &JButton::OnTouchDown, "press: fn().");
  // Unlike the stick's move event, this one hands over the position itself.
  DeclareEvent(button, "OnTouchMove", &JButton::OnTouchMove, "move of the pressing finger: fn(position).");
  DeclareEvent(button, "OnTouchUp", &JButton::OnTouchUp, "release: fn().");
  DeclareEvent(button, "OnTouchCancel", &JButton::OnTouchCancel, "cancel: fn().");
}

}  // namespace coil::Lua
