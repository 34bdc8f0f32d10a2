#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Asset.h"

namespace coil {

// One state of a controller: a name, its clip and a playback speed.
struct AnimatorState {
  std::string name;
  int nameHash = 0;
  // "Base Layer.<name>", hashed.
  int fullPathHash = 0;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1.0f;
  std::string tag;
};

// The states an animator can play. Coil's controllers have one layer
// (layer 0) and no automatic transitions: scripts switch states with Play.
// The first state added is the default state. States stay where they are
// when more are added, so animators playing one keep it.
class AnimatorController : public Asset {
public:
  explicit AnimatorController(std::string name = {}) : Asset(std::move(name)) {}

  // Adds a state (or replaces the clip and speed of one of that name).
  AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorState* FindState(int nameHash) const;
  const std::deque<AnimatorState>& States() const { return m_states; }
  // The clips of all states, each once, in state order.
  std::vector<std::shared_ptr<AnimationClip>> Clips() const;
  std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;

private:
  std::deque<AnimatorState> m_states;
};

}  // namespace coil
