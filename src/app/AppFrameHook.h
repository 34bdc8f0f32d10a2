#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Component.h"
#include "events/CallbackSlot.h"

namespace coil {

class Engine;

// The per-frame callback slot of scripts run with --exec (tools, tests):
// `Native.App.SetOnFrame(fn)` has fn(frame, deltaTime) called once in every
// rendered frame's Update pass, after the start scene's other components.
// One instance lives on the start scene's node "Main", so a reload of the
// scene (an environment reset) drops the callback with the environment that
// made it. Nothing else in the game uses it: the match's frame callback is
// `Snake.GameCS.SetOnEnterFrame`. Main thread only.
class AppFrameHook : public Component {
public:
  static constexpr const char* kClassName = "AppFrameHook";
  using Callback = std::function<void(std::int64_t frame, float deltaTime)>;

  // The hook of the loaded start scene, or null.
  static AppFrameHook* Find(const Engine& engine);

  // Replaces the callback; an empty one clears the slot.
  void SetCallback(Callback callback) { m_callback.Set(std::move(callback)); }
  bool HasCallback() const { return m_callback.IsSet(); }

protected:
  void Update() override;
  void OnDestroy() override { m_callback.Clear(); }

private:
  CallbackSlot<std::int64_t, float> m_callback;
};

}  // namespace coil
