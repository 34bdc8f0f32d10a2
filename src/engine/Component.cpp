/*
 * Takes a component through its lifecycle and passes tasks, destruction and class queries on to
 * the engine and the registry. Activate runs Awake once and leads into NotifyEnable, which
 * NotifyDisable undoes in reverse; m_enabledNotified keeps the two paired, so a repeated call does
 * nothing.
 */
#include "engine/Component.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TaskScheduler.h"

namespace coil {

Component::~Component() = default;

Engine& Component::GetEngine() const { return m_node->GetEngine(); }
const std::string& Component::Name() const { return m_node->Name(); }

std::string_view Component::ClassName() const { return ComponentRegistry::Instance().NameOf(*this); }

bool Component::IsKindOf(std::string_view className) const {
  return ComponentRegistry::Instance().IsKindOf(*this, className);
}

void Component::SetEnabled(bool enabled) {
  if (IsDestroying()) return;
  m_enabled = enabled;
  if (enabled) {
    // Before Awake only the flag is stored, and Activate reads it later.
    if (m_awakened && m_node->ActiveInHierarchy()) NotifyEnable();
  } else {
    NotifyDisable();
  }
}

void Component::Activate() {
  if (IsDestroying()) return;
  if (!m_awakened) {
    m_awakened = true;
    Awake();
    // Awake may have destroyed this component or deactivated its node, so both are checked again
    // before OnEnable.
    if (IsDestroying() || !m_node->ActiveInHierarchy()) return;
  }
  if (m_enabled) NotifyEnable();
}

void Component::NotifyEnable() {
  if (m_enabledNotified || IsDestroying()) return;
  m_enabledNotified = true;
  RegisterWithEngine();
  OnEnable();
  // OnEnable may have disabled or destroyed this component again.
  if (m_enabledNotified && !IsDestroying()) GetEngine().Dispatcher().Add(*this);
}

void Component::NotifyDisable() {
  if (!m_enabledNotified) return;
  // Cleared before OnDisable runs, so a nested disable returns at once.
  m_enabledNotified = false;
  GetEngine().Dispatcher().Remove(*this);
  UnregisterFromEngine();
  OnDisable();
}

void Component::RunDestroyNotifications() {
  // Set before any callback, so that SetEnabled and Activate can no longer bring the component
  // back.
  m_destroying = true;
  m_destroyNotified = true;
  NotifyDisable();
  if (m_taskCount > 0) StopAllTasks();
  if (m_awakened) OnDestroy();
}

void Component::Destroy() { GetEngine().Destroy(*this); }
void Component::DestroyNow() { GetEngine().DestroyNow(*this); }

TaskHandle Component::StartTask(Task task) { return GetEngine().Tasks().Start(std::move(task), *this); }
void Component::StopTask(TaskHandle handle) { GetEngine().Tasks().Stop(handle, this); }
void Component::StopAllTasks() { GetEngine().Tasks().StopAll(*this); }
bool Component::IsTaskRunning(TaskHandle handle) const { return m_node->GetEngine().Tasks().IsRunning(handle); }

}  // namespace coil
