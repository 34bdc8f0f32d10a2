/*
 * Decides which touches the detectors see, by asking one replaceable filter and remembering its
 * answers for the current frame. The state is a function-local static, created on first use.
 */
#include "engine/gesture/GestureManager.h"

#include <algorithm>

namespace coil::Gesture {

GestureManager::State& GestureManager::GetState() {
  static State state;
  return state;
}

void GestureManager::SetTouchFilter(TouchFilter filter) {
  State& state = GetState();
  state.filter = std::move(filter);
  // Answers of the old filter must not outlive it, even within the same frame.
  state.answers.clear();
  ++state.generation;
}

bool GestureManager::HasTouchFilter() { return static_cast<bool>(GetState().filter); }

bool GestureManager::Accepts(std::uint64_t frame, int fingerId, Vector2 screenPosition) {
  State& state = GetState();
  if (!state.filter) return true;
  if (state.frame != frame) {
    state.frame = frame;
    state.answers.clear();
  }
  const auto known = std::find_if(state.answers.begin(), state.answers.end(),
                                  [fingerId](const auto& answer) { return answer.first == fingerId; });
  if (known != state.answers.end()) return known->second;
  // Copied: the filter may replace itself while it runs.
  const TouchFilter filter = state.filter;
  const std::uint64_t generation = state.generation;
  const bool accepted = filter(fingerId, screenPosition);
  // If the filter replaced itself during the call, its answer still counts for this caller but is
  // not remembered.
  if (state.generation == generation) state.answers.emplace_back(fingerId, accepted);
  return accepted;
}

}  // namespace coil::Gesture
