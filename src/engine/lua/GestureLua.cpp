/*
 * Exposes the gesture components to Lua: the touch area, the finger detectors, the tap recognizer,
 * the touch joystick with its knob, and the touch filter shared by the detectors. A component with
 * signals keeps its class builder in a local, and BindSignal then adds one Add and Remove pair for
 * each signal. A script passes a function to the first, gets an id back and hands that id to the
 * second. The finger records come from BindGestureEvents, while JoystickMove is registered here
 * beside its component. The filter takes another path: ScriptFilter wraps the script function in a
 * C++ callable before GestureManager gets it.
 */
#include "bind/Bind.h"
#include "engine/Camera.h"
#include "engine/gesture/FingerDownDetector.h"
#include "engine/gesture/FingerHoverDetector.h"
#include "engine/gesture/FingerMotionDetector.h"
#include "engine/gesture/FingerUpDetector.h"
#include "engine/gesture/GestureArea.h"
#include "engine/gesture/GestureManager.h"
#include "engine/gesture/JoystickKnob.h"
#include "engine/gesture/TapRecognizer.h"
#include "engine/gesture/TouchJoystick.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

using namespace Gesture;

// obj:AddX(fn) and obj:RemoveX(id) for one signal of a detector.
template <class D, class Event>
void BindSignal(Script::ClassBuilder<D>& builder, const std::string& name, GestureSignal<Event> D::*signal,
                const std::string& summary) {
  // The script names are joined from the signal's name, so "OnTap" gives AddOnTap and RemoveOnTap;
  // renaming it breaks scripts. Both lambdas capture the member pointer by value, as they run long
  // after this function has returned, and apply it to whichever detector the script calls them on.
  builder
      .Method(
          "Add" + name,
          [signal](D& detector, typename GestureSignal<Event>::Listener listener) {
            // The id is the one thing Remove accepts, so a script that drops it cannot take its
            // listener off again.
            return (detector.*signal).Add(std::move(listener));
          },
          "Calls the function with the record " + summary + "; the id to remove it with.", Script::Params{"listener"})
      .Method(
          "Remove" + name, [signal](D& detector, std::uint64_t id) { (detector.*signal).Remove(id); },
          "Removes a function added with Add" + name + ".", Script::Params{"id"});
}

// The filter a script function stands for: a call that fails (a script
// error, an environment already disposed) lets the touch through, so that a
// broken filter cannot swallow every touch.
GestureManager::TouchFilter ScriptFilter(Script::LuaFunctionRef function) {
  // Nil from the script gives an empty filter instead of a wrapper around nothing, which is how
  // passing nil removes the filter.
  if (!function.IsSet()) return {};
  // The shared pointer lets the lambda be copied while all copies use one reference to the script
  // function; that reference is destroyed with the last copy.
  auto held = std::make_shared<Script::LuaFunctionRef>(std::move(function));
  return [held](int fingerId, Vector2 position) {
    // The result has two layers: whether the call worked, and what it answered. No result gives
    // true, an answer of true gives true, and false gives false. Testing for the missing result
    // first also keeps it from being dereferenced.
    const auto accepted = held->Call<bool>(fingerId, position);
    return !accepted || *accepted;
  };
}

// An empty tag that gives the script class a C++ type to be registered under; the functions bound
// to it are static ones of GestureManager.
struct GestureManagerClass {};

}  // namespace

void BindGesture(Script::Binder& b) {
  // The area stores its camera as a Handle, so the property converts in both directions. Reading
  // it gives what was stored, not the camera that the fallback for nil would pick.
  b.Class<GestureArea>("Gesture.GestureArea", "Where a node can be touched: a rectangle in its own units.")
      .Base<Component>()
      .Field("rect", &GestureArea::rect, "The touchable rectangle; a unit square centred on the node by default.")
      .Property(
          "camera", [](const GestureArea& area) { return area.camera.Get(); },
          [](GestureArea& area, Camera* camera) { area.camera = Handle<Camera>(camera); },
          "The camera it is seen through; nil: the canvas camera above it, else the main camera.")
      .Static("HitTest", &GestureArea::HitTest, "Whether the screen point falls on the node's area.",
              Script::Params{"node", "screenPoint"});

  auto down = b.Class<FingerDownDetector>("Gesture.FingerDownDetector", "Raises a record when a finger touches the node.")
                  .Base<Component>();
  // BindSignal takes the builder by non-const reference, hence the named local. The detector type
  // is deduced from both the builder and the member pointer, and the two must agree: a signal
  // moved up into a base class would no longer compile here without explicit template arguments.
  BindSignal(down, "OnFingerDown", &FingerDownDetector::OnFingerDown, "(FingerDownEvent)");
  auto up = b.Class<FingerUpDetector>("Gesture.FingerUpDetector",
                                      "Raises a record when a finger that went down on the node goes up.")
                .Base<Component>();
  BindSignal(up, "OnFingerUp", &FingerUpDetector::OnFingerUp, "(FingerUpEvent)");
  auto motion = b.Class<FingerMotionDetector>("Gesture.FingerMotionDetector",
                                              "Raises records while a finger on the node moves or rests.")
                    .Base<Component>();
  // Two signals mean two separate sets of listeners. An id from AddOnFingerMove belongs with
  // RemoveOnFingerMove, since each Remove acts on its own signal alone.
  BindSignal(motion, "OnFingerMove", &FingerMotionDetector::OnFingerMove, "(FingerMotionEvent) of a move");
  BindSignal(motion, "OnFingerStationary", &FingerMotionDetector::OnFingerStationary,
             "(FingerMotionEvent) of a rest");
  auto hover = b.Class<FingerHoverDetector>("Gesture.FingerHoverDetector",
                                            "Raises records when a finger enters or leaves the node's area.")
                   .Base<Component>();
  BindSignal(hover, "OnFingerHover", &FingerHoverDetector::OnFingerHover, "(FingerHoverEvent)");
  auto tap = b.Class<TapRecognizer>("Gesture.TapRecognizer", "Raises a record when a finger taps the node.")
                 .Base<Component>()
                 .Field("maxDuration", &TapRecognizer::maxDuration, "Longest press that counts as a tap, in seconds.")
                 .Field("moveTolerance", &TapRecognizer::moveTolerance,
                        "Farthest a tapping finger may move, in screen pixels.");
  BindSignal(tap, "OnTap", &TapRecognizer::OnTap, "(TapGesture)");

  b.Enum<JoystickAxes>("Gesture.JoystickAxes", "Which directions a touch joystick reports.")
      .Value("Both", JoystickAxes::Both, "Any direction.")
      .Value("Horizontal", JoystickAxes::Horizontal, "Left and right only.")
      .Value("Vertical", JoystickAxes::Vertical, "Up and down only.");
  b.Enum<JoystickPhase>("Gesture.JoystickPhase", "The moments of a touch joystick's report.")
      .Value("Began", JoystickPhase::Began, "A finger took the stick.")
      .Value("Moved", JoystickPhase::Moved, "The direction changed.")
      .Value("Ended", JoystickPhase::Ended, "The finger left; the axis is zero.");
  // An angle of 0 has two meanings: an axis of (1, 0) and one of (0, 0) both give it, and the
  // magnitude, 1 or 0, tells them apart. An axis of (0, 0.5) has magnitude 0.5 and angle 90.
  b.Value<JoystickMove>("Gesture.JoystickMove", "What a touch joystick reports.")
      .Field("phase", &JoystickMove::phase, "Began, Moved or Ended (JoystickPhase).")
      .Field("fingerIndex", &JoystickMove::fingerIndex, "The finger holding the stick.")
      .Field("axis", &JoystickMove::axis, "The direction, -1..1 on each axis and of length at most 1.")
      .Field("magnitude", &JoystickMove::magnitude, "Length of the axis, 0..1.")
      .Field("angle", &JoystickMove::angle, "Degrees counter-clockwise from +x; 0 when the axis is zero.")
      .Field("origin", &JoystickMove::origin, "Where the finger went down, in screen pixels.")
      .Field("position", &JoystickMove::position, "Where the finger is, in screen pixels.");
  // The dead zone is a fraction and the radius is in pixels: with a radius of 80 and a dead zone
  // of 0.25, offsets under 20 pixels report a zero axis. Changing the radius therefore moves the
  // edge of the dead zone too.
  auto joystick = b.Class<TouchJoystick>("Gesture.TouchJoystick",
                                         "A virtual stick: a finger that goes down on the node's area holds it.")
                      .Base<Component>()
                      .Field("radius", &TouchJoystick::radius, "Screen pixels of offset that make a full axis.")
                      .Field("deadZone", &TouchJoystick::deadZone, "Fraction of the radius below which the axis is zero.")
                      .Field("axes", &TouchJoystick::axes, "The directions reported (JoystickAxes).")
                      .Property("isHeld", &TouchJoystick::IsHeld, "Whether a finger holds the stick.")
                      .Property("current", &TouchJoystick::Current, "The latest report (JoystickMove).");
  BindSignal(joystick, "OnMove", &TouchJoystick::OnMove, "(JoystickMove) of Began, every change and Ended");
  // The joystick property is not symmetric: the setter stores a handle, but the getter returns
  // what Followed() finds, so after setting nil a script may still read a stick. As an example of
  // the placement, home (10, 0), travel 50 and axis (0.5, 0) put the knob at (35, 0).
  b.Class<JoystickKnob>("Gesture.JoystickKnob",
                        "The visible stick: puts its node at home plus the joystick's axis times travel.")
      .Base<Component>()
      .Property(
          "joystick", [](const JoystickKnob& knob) { return knob.Followed(); },
          [](JoystickKnob& knob, TouchJoystick* stick) { knob.joystick = Handle<TouchJoystick>(stick); },
          "The joystick followed; nil: the first one on this node or its ancestors.")
      .Field("travel", &JoystickKnob::travel, "Local units the knob moves at a full axis.")
      .Field("home", &JoystickKnob::home, "Where the knob rests, in local units; its position when it starts.");

  // Scripts can set the filter and ask whether there is one, but this class gives them no way to
  // read the function back. Code that wants to put an earlier filter back has to keep that
  // function itself.
  b.Class<GestureManagerClass>("Gesture.GestureManager", "What every gesture detector shares.")
      .Static(
          "SetTouchFilter", [](Script::LuaFunctionRef filter) { GestureManager::SetTouchFilter(ScriptFilter(std::move(filter))); },
          "fn(fingerId, screenPosition) -> boolean: touches it refuses reach no detector (asked once per finger and "
          "frame; an error lets the touch through); nil removes it.", Script::Params{"filter"})
      .StaticProperty("hasTouchFilter", &GestureManager::HasTouchFilter, "Whether a touch filter is set.");
}

}  // namespace coil::Lua
