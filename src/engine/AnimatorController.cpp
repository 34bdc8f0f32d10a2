/*
 * Keeps an animator's states in the order they were added and finds them by linear scan, so the
 * first match wins. AddState keeps names unique and fills in both hashes, which the lookup by hash
 * relies on.
 */
#include "engine/AnimatorController.h"

#include <algorithm>

#include "engine/Animator.h"

namespace coil {

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
  // A known name is changed in place, so pointers handed out by FindState stay valid and see the
  // new clip and speed.
  for (AnimatorState& state : m_states) {
    if (state.name == name) {
      state.clip = std::move(clip);
      state.speed = speed;
      return state;
    }
  }
  AnimatorState state;
  // Both hashes read the name, so they come before it is moved into the state.
  state.nameHash = Animator::StringToHash(name);
  state.fullPathHash = Animator::StringToHash("Base Layer." + name);
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.speed = speed;
  m_states.push_back(std::move(state));
  return m_states.back();
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& state : m_states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

const AnimatorState* AnimatorController::FindState(int nameHash) const {
  for (const AnimatorState& state : m_states) {
    if (state.nameHash == nameHash) return &state;
  }
  return nullptr;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::Clips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  for (const AnimatorState& state : m_states) {
    // States may share a clip or have none.
    if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end()) clips.push_back(state.clip);
  }
  return clips;
}

std::shared_ptr<AnimationClip> AnimatorController::FindClip(std::string_view name) const {
  for (const AnimatorState& state : m_states) {
    if (state.clip && state.clip->Name() == name) return state.clip;
  }
  return nullptr;
}

}  // namespace coil
