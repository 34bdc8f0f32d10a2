/*
 * Playback is a scan over one list of named states, where a state plays exactly while its enabled
 * flag is set. Play and Stop write only that flag and the play head. Update then advances enabled
 * states and clears the flag at a non-looping end.
 */
#include "engine/LegacyAnimation.h"

#include <algorithm>

#include "engine/Engine.h"

namespace coil {

AnimationState& LegacyAnimation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  // Assigning into the existing object keeps its place in the list, and holders of the shared
  // state see the new clip.
  if (const std::shared_ptr<AnimationState> existing = GetState(name)) {
    *existing = AnimationState(std::move(name), std::move(clip));
    return *existing;
  }
  m_states.push_back(std::make_shared<AnimationState>(std::move(name), std::move(clip)));
  return *m_states.back();
}

void LegacyAnimation::RemoveClip(std::string_view name) {
  std::erase_if(m_states, [name](const auto& state) { return state->Name() == name; });
}

std::shared_ptr<AnimationState> LegacyAnimation::GetState(std::string_view name) const {
  for (const auto& state : m_states) {
    if (state->Name() == name) return state;
  }
  return nullptr;
}

bool LegacyAnimation::Play(std::string_view name) {
  const std::shared_ptr<AnimationState> target = GetState(name);
  if (target == nullptr) return false;
  // Reached only for a known name, so a failed call leaves playback untouched. Other states keep
  // their time.
  for (const auto& state : m_states) state->enabled = false;
  target->enabled = true;
  target->time = 0.0f;
  return true;
}

void LegacyAnimation::Stop() {
  for (const auto& state : m_states) {
    state->enabled = false;
    state->time = 0.0f;
  }
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
  return std::any_of(m_states.begin(), m_states.end(),
                     [name](const auto& state) { return state->enabled && state->Name() == name; });
}

bool LegacyAnimation::IsPlaying() const {
  return std::any_of(m_states.begin(), m_states.end(), [](const auto& state) { return state->enabled; });
}

void LegacyAnimation::Update() {
  const float delta = GetEngine().DeltaTime();
  for (const auto& state : m_states) {
    if (!state->enabled) continue;
    state->time += delta * state->speed;
    // A state without a clip counts as non-looping.
    const bool loops = state->Clip() && state->Clip()->IsLooping();
    if (!loops && state->time >= state->Length()) {
      state->time = state->Length();
      state->enabled = false;
    }
    // Negative speed runs backwards: 0.1 - 0.2 clamps to 0, and the state stays enabled.
    if (state->time < 0.0f) state->time = 0.0f;
  }
}

}  // namespace coil
