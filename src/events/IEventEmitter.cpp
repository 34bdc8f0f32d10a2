#include "events/IEventEmitter.h"

namespace coil {

std::shared_ptr<IEventAction> IEventEmitter::Find(const std::string& name) const {
  const auto found = m_eventCntr.find(name);
  return found == m_eventCntr.end() ? nullptr : found->second;
}

void IEventEmitter::Emit(const std::string& name, std::span<const Value> args) {
  if (auto action = Find(name)) action->Emit(args);
}

void IEventEmitter::RemoveAllListeners(const std::string& name) {
  if (auto action = Find(name)) action->RemoveAllListeners();
}

void IEventEmitter::RemoveAllListenersByObj(ListenerTarget obj) {
  for (const auto& [name, action] : m_eventCntr) action->RemoveAllListenersByObj(obj);
}

void IEventEmitter::Clear() {
  // Moved out first: destroying an action must not happen while the map is
  // half cleared.
  auto actions = std::move(m_eventCntr);
  m_eventCntr.clear();
}

}  // namespace coil
