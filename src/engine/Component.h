#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/TaskHandle.h"

namespace coil {

class Engine;
class Node;
class Task;

// Per-frame callbacks a component class overrides. The engine only queues a
// component for the passes it overrides, so a component without Update costs
// nothing per rendered frame.
enum FrameCallback : std::uint8_t {
  kCallbackUpdate = 1,
  kCallbackFixedUpdate = 2,
  kCallbackLateUpdate = 4,
  kCallbackAll = 7,
};

// Base of everything attached to a node. The engine calls the lifecycle
// notifications in this order:
//
//   Awake          once, when added to a node that is active in the hierarchy
//                  (or when the node first becomes so);
//   OnEnable       whenever the component is enabled and its node is active;
//   Start          once, before its first FixedUpdate or Update;
//   FixedUpdate    every fixed simulation step, while enabled;
//   Update         every rendered frame, while enabled;
//   LateUpdate     every rendered frame, after every Update and task of it;
//   OnDisable      whenever it stops being enabled-and-active (also before OnDestroy);
//   OnDestroy      once, when destroyed (only if Awake ran);
//   OnApplicationPause(bool) when the host pauses or resumes the application.
//
// Overrides may be public, protected or private. Main thread only.
class Component : public Object {
public:
  ~Component() override;

  Node& GetNode() const { return *m_node; }
  Engine& GetEngine() const;
  // The node's name.
  const std::string& Name() const;
  Handle<Component> GetHandle() const { return Handle<Component>(this); }

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return m_enabledNotified; }
  bool IsStarted() const { return m_started; }
  // Being destroyed or destroyed: no further notifications after OnDestroy.
  bool IsDestroying() const { return m_destroying || IsDestroyed(); }

  // The name this component's class is registered under ("Snake.GameCS"), or
  // empty for an unregistered class.
  std::string_view ClassName() const;
  // True when this component is of the registered class or derives from it.
  bool IsKindOf(std::string_view className) const;

  template <class T>
  T* GetComponent() const;

  // Destroys this component at the end of the frame / at once.
  void Destroy();
  void DestroyNow();

  // Tasks run on later frames and belong to this component: they stop when it
  // is destroyed or its node is deactivated. Starting one runs it at once up
  // to its first wait; a task cannot start while the node is inactive.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();
  bool IsTaskRunning(TaskHandle handle) const;
  std::uint32_t RunningTaskCount() const { return m_taskCount; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }

protected:
  Component() = default;

private:
  friend class Node;
  friend class Engine;
  friend class FrameDispatcher;
  friend class TaskScheduler;

  // Awake if needed, then OnEnable when enabled and active.
  // Book-keeping of the engine's own component kinds (camera, sprite
  // renderer, ...) around OnEnable and OnDisable, so subclasses that override
  // those need not call the base.
  virtual void RegisterWithEngine() {}
  virtual void UnregisterFromEngine() {}

  void Activate();
  void NotifyEnable();
  void NotifyDisable();
  void RunDestroyNotifications();

  Node* m_node = nullptr;
  std::uint8_t m_callbacks = kCallbackAll;
  bool m_enabled = true;
  bool m_awakened = false;
  bool m_enabledNotified = false;
  bool m_started = false;
  bool m_destroying = false;
  bool m_destroyNotified = false;
  std::int32_t m_listSlot[3] = {-1, -1, -1};
  std::int32_t m_startSlot = -1;
  std::uint32_t m_taskCount = 0;
};

namespace detail {

// Whether T (or a base between it and Component) overrides a callback. An
// override that is not public is invisible here, which also means overridden.
#define COIL_DETAIL_OVERRIDES(Callback)                                                    \
  template <class T>                                                                       \
  consteval bool Overrides##Callback() {                                                   \
    if constexpr (requires { &T::Callback; }) {                                            \
      return !std::is_same_v<decltype(&T::Callback), void (Component::*)()>;               \
    } else {                                                                               \
      return true;                                                                         \
    }                                                                                      \
  }
COIL_DETAIL_OVERRIDES(Update)
COIL_DETAIL_OVERRIDES(FixedUpdate)
COIL_DETAIL_OVERRIDES(LateUpdate)
#undef COIL_DETAIL_OVERRIDES

template <class T>
consteval std::uint8_t FrameCallbacksOf() {
  return static_cast<std::uint8_t>((OverridesUpdate<T>() ? kCallbackUpdate : 0) |
                                   (OverridesFixedUpdate<T>() ? kCallbackFixedUpdate : 0) |
                                   (OverridesLateUpdate<T>() ? kCallbackLateUpdate : 0));
}

}  // namespace detail

}  // namespace coil

// Component::GetComponent is defined with Node; including it here lets users
// of components include this header alone.
#include "engine/Node.h"
