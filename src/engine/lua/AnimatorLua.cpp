/*
 * Exposes the animator and its state record to scripts. A script starts a state by name through
 * Animator, then reads AnimatorStateInfo for a layer to see which state plays and how far it has
 * got. Names and hashes both identify states, and StringToHash turns the one into the other.
 */
#include <memory>
#include <string>

#include "bind/Bind.h"
#include "engine/Animator.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindAnimator(Script::Binder& b) {
  // nameHash is a second name for fullPathHash, not for shortNameHash. For a state "Run" it is the
  // hash of "Base Layer.Run", while shortNameHash is that of "Run" alone, so a comparison has to
  // hash the matching string.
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
          "Whether the state has that name.", Script::Params{"name"});

  // The two forms of Play differ for a state that is already playing: the short one lets it carry
  // on, the long one takes an explicit time.
  b.Class<Animator>("Animator", "Plays the states of an animator controller.")
      .Base<Component>()
      .Static(
          "StringToHash", [](const std::string& name) { return Animator::StringToHash(name); },
          "The hash of a state or tag name.", Script::Params{"name"})
      .Method(
          "Play", [](Animator& animator, const std::string& state) { return animator.Play(std::string_view(state)); },
          "Plays a state from its start, or on from where it plays already.", Script::Params{"state"})
      .Method(
          "Play",
          [](Animator& animator, const std::string& state, int layer, float normalizedTime) {
            // The view points into the string parameter, which lives until the call returns.
            return animator.Play(std::string_view(state), layer, normalizedTime);
          },
          "Plays a state at a normalised time.", Script::Params{"state", "layer", "normalizedTime"})
      .Method(
          "HasState",
          [](const Animator& animator, int layer, const std::string& state) {
            // The layer comes first here, whereas Play takes the state first.
            return animator.HasState(layer, std::string_view(state));
          },
          "Whether the layer has that state.", Script::Params{"layer", "state"})
      .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo, "The playing state of a layer.",
              Script::Params{"layer"})
      .Property("speed", &Animator::Speed, &Animator::SetSpeed, "Playback speed factor.");
}

}  // namespace coil::Lua
