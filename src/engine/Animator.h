#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/ComponentList.h"

namespace coil {

// The engine's record of the state an animator plays.
struct AnimatorStateInfo {
  int shortNameHash = 0;
  // "Base Layer.<state name>", hashed.
  int fullPathHash = 0;
  // 0 at the start, 1 at the end of one play; a looping state keeps counting.
  float normalizedTime = 0.0f;
  // Clip length in seconds.
  float length = 0.0f;
  float speed = 1.0f;
  float speedMultiplier = 1.0f;
  int tagHash = 0;
  bool loop = false;

  bool IsName(std::string_view name) const;
};

// Plays the states of a controller with game time. Each rendered frame after
// Update (and the tasks resumed after it) the engine advances every enabled
// animator: the normalised time moves on by delta x speed / length, the
// clip's sprite frame is put on the node's sprite renderer, and clip events
// that were passed are reported. A state that does not loop stops at its end.
//
// State-exit listeners are told when the playing state is left: when Play
// switches to another state, or when a state that does not loop reaches its
// end (once per play).
class Animator : public Component {
public:
  using ListenerId = std::uint64_t;
  using StateExitListener = std::function<void(Animator&, const AnimatorStateInfo&, int layer)>;
  using EventListener = std::function<void(Animator&, const AnimationEvent&)>;

  // Sentinel for Play: keep the time when the state plays already, else start at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Loops of a clip whose events one step fires at most (the last ones it covers).
  static constexpr int kMaxEventLoopsPerStep = 16;

  // Stable 32-bit hash of a state or tag name.
  static int StringToHash(std::string_view name);

  const std::shared_ptr<AnimatorController>& Controller() const { return m_controller; }
  // Replaces the controller; the default state plays from its start.
  void SetController(std::shared_ptr<AnimatorController> controller);

  // Only layer 0 exists.
  bool HasState(int layer, std::string_view stateName) const;
  bool HasState(int layer, int stateNameHash) const;
  // Plays a state at a normalised time (kKeepTime: see there); time applies
  // at once. False (logged) for an unknown state or layer.
  bool Play(std::string_view stateName, int layer = 0, float normalizedTime = kKeepTime);
  bool Play(int stateNameHash, int layer = 0, float normalizedTime = kKeepTime);

  // The playing state; a default record while nothing plays.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  const AnimatorState* CurrentState() const { return m_state; }
  float Speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed; }

  ListenerId AddStateExitListener(StateExitListener listener);
  void RemoveStateExitListener(ListenerId id);
  ListenerId AddEventListener(EventListener listener);
  void RemoveEventListener(ListenerId id);

  // Moves the playing state on by deltaSeconds of game time (the engine calls this).
  void Advance(float deltaSeconds);

private:
  template <class T>
  friend class ComponentList;

  template <class Listener>
  struct Entry {
    ListenerId id;
    Listener listener;
  };

  void RegisterWithEngine() override;
  void UnregisterFromEngine() override;
  bool Enter(const AnimatorState* state, float normalizedTime);
  void NotifyExit(const AnimatorStateInfo& info);
  void FireEvents(float fromSeconds, float toSeconds);
  void ShowFrame();

  std::shared_ptr<AnimatorController> m_controller;
  const AnimatorState* m_state = nullptr;
  float m_normalizedTime = 0.0f;
  float m_speed = 1.0f;
  bool m_exitNotified = false;
  int m_shownFrame = -1;
  std::vector<Entry<StateExitListener>> m_exitListeners;
  std::vector<Entry<EventListener>> m_eventListeners;
  ListenerId m_nextListener = 1;
  std::int32_t m_registrySlot = -1;
};

}  // namespace coil
