/*
 * Gives scripts the engine's clocks as static properties of one class, Time. Each access calls
 * CurrentEngine() afresh, so the values come from whichever engine is current at that moment. No
 * clock value is stored here.
 */
#include "bind/Bind.h"
#include "engine/Engine.h"
#include "engine/lua/CurrentEngine.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

// A script-facing class with static members only; its C++ type is a tag.
struct TimeClass {};

}  // namespace

// The lambdas capture nothing, which lets the registration outlive a change of engine. They use
// CurrentEngine() without testing for a missing one, so a read needs a current engine.
void BindTime(Script::Binder& b) {
  // unscaledTime and realtimeSinceStartup return the same UnscaledTime(), so they do not differ
  // within a frame. fixedDeltaTime and timeScale alone have setters, and these leave the range
  // check to the engine.
  b.Class<TimeClass>("Time", "The engine's clocks, in seconds.")
      .StaticProperty(
          "time", [] { return CurrentEngine().Time(); },
          "Scaled game time at this frame (inside a fixed step: that step's time).")
      .StaticProperty(
          "deltaTime", [] { return CurrentEngine().DeltaTime(); },
          "Scaled time of this frame (inside a fixed step: the fixed step).")
      .StaticProperty(
          "unscaledTime", [] { return CurrentEngine().UnscaledTime(); }, "Real time at this frame.")
      .StaticProperty(
          "unscaledDeltaTime", [] { return CurrentEngine().UnscaledDeltaTime(); }, "Real time of this frame.")
      .StaticProperty(
          "realtimeSinceStartup", [] { return CurrentEngine().UnscaledTime(); },
          "Real time since the engine's first frame.")
      .StaticProperty(
          "fixedTime", [] { return CurrentEngine().FixedTime(); }, "Time of the latest fixed step.")
      .StaticProperty(
          "fixedDeltaTime", [] { return CurrentEngine().FixedDeltaTime(); },
          [](float seconds) { CurrentEngine().SetFixedDeltaTime(seconds); }, "Seconds per fixed step; positive.")
      .StaticProperty(
          "timeScale", [] { return CurrentEngine().TimeScale(); },
          [](float scale) { CurrentEngine().SetTimeScale(scale); },
          "Game time per real time; 0 stops game time, negative values are refused.")
      .StaticProperty(
          "frameCount", [] { return CurrentEngine().FrameCount(); }, "Number of the current frame; 1 in the first.");
}

}  // namespace coil::Lua
