/*
 * Describes keyframes and animation curves to the script binder, together with the help texts and
 * parameter names scripts see. Keyframe is bound as a plain value and AnimationCurve as a class
 * whose constructors, methods and keys property take or return such values. Most entries point
 * straight at C++ members; lambdas stand where arguments need reshaping or a copy is wanted.
 */
#include <vector>

#include "bind/Bind.h"
#include "engine/AnimationCurve.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindAnimationCurve(Script::Binder& b) {
  // The constructor lambdas fill Keyframe by position, so they depend on its members staying in
  // the order time, value, inTangent, outTangent.
  b.Value<Keyframe>("Keyframe", "A key of an AnimationCurve: a value at a time, with its slopes in and out.")
      .Constructor<>("(0, 0) with flat tangents.")
      .Constructor([](float time, float value) { return Keyframe{time, value, 0.0f, 0.0f}; },
                   "(time, value) with flat tangents.", Script::Params{"time", "value"})
      .Constructor([](float time, float value, float inTangent, float outTangent) {
        // Tangents are slopes, not angles: a curve leaving a key at slope 2 climbs by about 0.2
        // over the next 0.1 of time.
        return Keyframe{time, value, inTangent, outTangent};
      },
                   "(time, value, inTangent, outTangent); an infinite tangent makes that side a step.",
                   Script::Params{"time", "value", "inTangent", "outTangent"})
      .Field("time", &Keyframe::time, "The time of the key.")
      .Field("value", &Keyframe::value, "The value at that time.")
      .Field("inTangent", &Keyframe::inTangent, "The slope arriving at the key (value per time).")
      .Field("outTangent", &Keyframe::outTangent, "The slope leaving the key (value per time).");

  // AddKey is overloaded, so each static_cast names the signature to bind. Constant takes both
  // times before its value, unlike Linear and EaseInOut, which alternate time and value. Key
  // indices count from 0, and MoveKey can change one: with keys at times 0, 1 and 2, moving index
  // 0 to time 1.5 makes it index 1. The keys getter returns by value, so editing the table it
  // gives leaves the curve alone until the table is assigned back.
  b.Class<AnimationCurve>("AnimationCurve", "A curve through keys, evaluated at any time.")
      .Constructor([] { return AnimationCurve(); }, "A curve without keys (it evaluates to 0).")
      .Constructor([](const std::vector<Keyframe>& keys) { return AnimationCurve(keys); },
                   "A curve through a table of Keyframe values (sorted by time; repeated times dropped).",
                   Script::Params{"keys"})
      .Static("Linear", &AnimationCurve::Linear, "A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).",
              Script::Params{"timeStart", "valueStart", "timeEnd", "valueEnd"})
      .Static("Constant", &AnimationCurve::Constant, "The value from timeStart to timeEnd.",
              Script::Params{"timeStart", "timeEnd", "value"})
      .Static("EaseInOut", &AnimationCurve::EaseInOut,
              "From (timeStart, valueStart) to (timeEnd, valueEnd), flat at both ends.",
              Script::Params{"timeStart", "valueStart", "timeEnd", "valueEnd"})
      .Method("Evaluate", &AnimationCurve::Evaluate,
              "The value at a time; the first key's value before it, the last key's after it.", Script::Params{"time"})
      .Method("AddKey", static_cast<int (AnimationCurve::*)(const Keyframe&)>(&AnimationCurve::AddKey),
              "Inserts a key; its index, or -1 when a key has that time already.", Script::Params{"key"})
      .Method("AddKey", static_cast<int (AnimationCurve::*)(float, float)>(&AnimationCurve::AddKey),
              "Inserts a key at (time, value) with smoothed tangents; its index (from 0), or -1.",
              Script::Params{"time", "value"})
      .Method(
          "MoveKey", [](AnimationCurve& c, int index, const Keyframe& key) { return c.MoveKey(index, key); },
          "Replaces the key at an index (from 0); its new index, or -1 (then nothing changed).",
          Script::Params{"index", "key"})
      .Method("RemoveKey", &AnimationCurve::RemoveKey, "Removes the key at an index (from 0); false out of range.",
              Script::Params{"index"})
      .Method("SmoothTangents", &AnimationCurve::SmoothTangents,
              "Sets both tangents of the key at an index to the slope between its neighbours.", Script::Params{"index"})
      .Property("length", &AnimationCurve::Length, "The number of keys.")
      .Property(
          "keys", [](const AnimationCurve& c) { return c.Keys(); },
          [](AnimationCurve& c, const std::vector<Keyframe>& keys) { c.SetKeys(keys); },
          "A copy of the keys in time order; assigning a table replaces them.");
}

}  // namespace coil::Lua
