/*
 * Registers a name-driven animation component and its per-clip states with the script binder. A
 * script plays, stops or queries by name through the component, and calls GetState to reach one
 * clip's play head, speed and weight. The component and the state are separate script classes.
 */
#include <memory>
#include <string>

#include "bind/Bind.h"
#include "engine/LegacyAnimation.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindLegacyAnimation(Script::Binder& b) {
  // Time, speed, weight and enabled are bound as plain data members, so no setter sees a script's
  // write. The normalizedTime property goes through a setter, while name and length get a getter
  // alone and stay read-only.
  b.Class<AnimationState>("AnimationState", "A named state of a legacy animation: a clip with its own play head.")
      .Property("name", &AnimationState::Name, "The state's name.")
      .Property("length", &AnimationState::Length, "The clip's length in seconds.")
      .Field("time", &AnimationState::time, "Seconds into the clip.")
      .Property("normalizedTime", &AnimationState::NormalizedTime, &AnimationState::SetNormalizedTime,
                "The play head as a fraction of the length.")
      .Field("speed", &AnimationState::speed, "Playback speed factor.")
      .Field("weight", &AnimationState::weight, "Blend weight.")
      .Field("enabled", &AnimationState::enabled, "Whether the state plays.");

  // Each lambda fixes the script signature to one std::string.
  b.Class<LegacyAnimation>("Animation", "The legacy animation component: clips played by name.")
      .Base<Component>()
      .Method(
          "Play", [](LegacyAnimation& animation, const std::string& name) { return animation.Play(name); },
          "Stops the other states and plays this one from its start; false for an unknown name.",
          Script::Params{"name"})
      .Method("Stop", &LegacyAnimation::Stop, "Stops and rewinds every state.")
      .Method(
          "IsPlaying",
          [](const LegacyAnimation& animation, const std::string& name) { return animation.IsPlaying(name); },
          "Whether that state plays.", Script::Params{"name"})
      .Method(
          "GetState",
          [](const LegacyAnimation& animation, const std::string& name) { return animation.GetState(name); },
          "The state of that name, or nil.", Script::Params{"name"});
}

}  // namespace coil::Lua
