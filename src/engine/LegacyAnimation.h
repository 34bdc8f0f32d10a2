#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationState.h"
#include "engine/Component.h"

namespace coil {

// The legacy animation component (registered as "Animation"): clips played
// by name through named states, each with its own play head, without a
// state machine. Every rendered frame the playing states advance by the
// scaled frame time times their speed; a state whose clip does not loop
// stops at its end. It only keeps time: flip-book frames and events of the
// clips are shown and fired by the Animator. Main thread only.
class LegacyAnimation : public Component {
public:
  static constexpr const char* kClassName = "Animation";

  // Adds a state playing clip under name, or replaces the clip of that state.
  AnimationState& AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
  void RemoveClip(std::string_view name);
  // The state of that name; null when there is none. Shared: whoever holds a
  // state keeps it readable after it is removed or the component destroyed.
  std::shared_ptr<AnimationState> GetState(std::string_view name) const;
  std::size_t StateCount() const { return m_states.size(); }

  // Stops every other state and plays this one from its start; false for an unknown name.
  bool Play(std::string_view name);
  // Stops every state and rewinds it.
  void Stop();
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const;

protected:
  void Update() override;

private:
  std::vector<std::shared_ptr<AnimationState>> m_states;
};

}  // namespace coil
