#include <memory>
#include <string>

#include "bind/Bind.h"
#include "engine/Animator.h"
#include "engine/LegacyAnimation.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindAnimation(Script::Binder& b) {
  b.Value<AnimatorStateInfo>("AnimatorStateInfo", "The animator's record of the state it plays.")
      .Field("shortNameHash", &AnimatorStateInfo::shortNameHash, "Hash of the state's name.")
      .Property(
          "nameHash", [](const AnimatorStateInfo& info) { return info.fullPathHash; },
          "Hash of the state's path (the full path: controllers have one layer).")
      .Field("fullPathHash", &AnimatorStateInfo::fullPathHash, "Hash of \"Base Layer.<name>\".")
      .Field("normalizedTime", &AnimatorStateInfo::normalizedTime, "0 at the start, 1 at the end of one play.")
      .Field("length", &AnimatorStateInfo::length, "The clip's length in seconds.")
      .Field("speed", &AnimatorStateInfo::speed, "The state's speed.")
      .Field("speedMultiplier", &AnimatorStateInfo::speedMultiplier, "The animator's speed.")
      .Field("tagHash", &AnimatorStateInfo::tagHash, "Hash of the state's tag.")
      .Field("loop", &AnimatorStateInfo::loop, "Whether the state's clip loops.")
      .Method(
          "IsName", [](const AnimatorStateInfo& info, const std::string& name) { return info.IsName(name); },
          "Whether the state has that name.");

  b.Class<Animator>("Animator", "Plays the states of an animator controller.")
      .Base<Component>()
      .Static(
          "StringToHash", [](const std::string& name) { return Animator::StringToHash(name); },
          "The hash of a state or tag name.")
      .Method(
          "Play", [](Animator& animator, const std::string& state) { return animator.Play(std::string_view(state)); },
          "Plays a state from its start, or on from where it plays already.")
      .Method(
          "Play",
          [](Animator& animator, const std::string& state, int layer, float normalizedTime) {
            return animator.Play(std::string_view(state), layer, normalizedTime);
          },
          "Plays a state at a normalised time.")
      .Method(
          "HasState",
          [](const Animator& animator, int layer, const std::string& state) {
            return animator.HasState(layer, std::string_view(state));
          },
          "Whether the layer has that state.")
      .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo, "The playing state of a layer.")
      .Property("speed", &Animator::Speed, &Animator::SetSpeed, "Playback speed factor.");

  b.Class<AnimationState>("AnimationState", "A named state of a legacy animation: a clip with its own play head.")
      .Property("name", &AnimationState::Name, "The state's name.")
      .Property("length", &AnimationState::Length, "The clip's length in seconds.")
      .Field("time", &AnimationState::time, "Seconds into the clip.")
      .Property("normalizedTime", &AnimationState::NormalizedTime, &AnimationState::SetNormalizedTime,
                "The play head as a fraction of the length.")
      .Field("speed", &AnimationState::speed, "Playback speed factor.")
      .Field("weight", &AnimationState::weight, "Blend weight.")
      .Field("enabled", &AnimationState::enabled, "Whether the state plays.");

  b.Class<LegacyAnimation>("Animation", "The legacy animation component: clips played by name.")
      .Base<Component>()
      .Method(
          "Play", [](LegacyAnimation& animation, const std::string& name) { return animation.Play(name); },
          "Stops the other states and plays this one from its start; false for an unknown name.")
      .Method("Stop", &LegacyAnimation::Stop, "Stops and rewinds every state.")
      .Method(
          "IsPlaying",
          [](const LegacyAnimation& animation, const std::string& name) { return animation.IsPlaying(name); },
          "Whether that state plays.")
      .Method(
          "GetState",
          [](const LegacyAnimation& animation, const std::string& name) { return animation.GetState(name); },
          "The state of that name, or nil.");
}

}  // namespace coil::Lua
