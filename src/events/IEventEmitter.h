#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/Handle.h"
#include "events/AnyListener.h"
#include "events/EventAction.h"
#include "events/EventParams.h"
#include "events/IEventAction.h"
#include "events/JsonObject.h"
#include "events/Value.h"

namespace coil {

class Node;

// The listener signatures an emitter accepts; each name's first registration
// fixes which one that name's action takes.
template <class... Args>
concept EmitterListenerKind =
    sizeof...(Args) == 0 ||
    (sizeof...(Args) == 1 && (... && (std::same_as<Args, EventParamsPtr> || std::same_as<Args, int> ||
                                      std::same_as<Args, std::string> || std::same_as<Args, Handle<Node>> ||
                                      std::same_as<Args, JsonObjectPtr>)));

// Event actions kept by name, made on first registration. Main thread only
// (the actions themselves take registrations from any thread).
class IEventEmitter {
public:
  IEventEmitter() = default;
  IEventEmitter(const IEventEmitter&) = delete;
  IEventEmitter& operator=(const IEventEmitter&) = delete;
  virtual ~IEventEmitter() = default;

  // Creates an action of class T under name unless name already has one.
  template <std::derived_from<IEventAction> T>
  void AddEventAction(const std::string& name) {
    if (!m_eventCntr.contains(name)) m_eventCntr.emplace(name, std::make_shared<T>());
  }

  // A listener of another kind than the name's action takes is an EventTypeError.
  template <class... Args>
    requires EmitterListenerKind<Args...>
  void On(const std::string& name, const Listener<Args...>& listener) {
    AddEventAction<EventAction<Args...>>(name);
    m_eventCntr.at(name)->On(AnyListener(listener));
  }

  template <class... Args>
    requires EmitterListenerKind<Args...>
  void Once(const std::string& name, const Listener<Args...>& listener) {
    AddEventAction<EventAction<Args...>>(name);
    m_eventCntr.at(name)->Once(AnyListener(listener));
  }

  template <class... Args>
    requires EmitterListenerKind<Args...>
  void RemoveListener(const std::string& name, const Listener<Args...>& listener) {
    if (auto action = Find(name)) action->RemoveListener(AnyListener(listener));
  }

  // Raises name's action; nothing when name has none.
  void Emit(const std::string& name, std::span<const Value> args = {});
  void RemoveAllListeners(const std::string& name);
  void RemoveAllListenersByObj(ListenerTarget obj);
  // Forgets every name and its action.
  void Clear();

  // The action under name, or null.
  std::shared_ptr<IEventAction> Find(const std::string& name) const;

private:
  // Shared, so that an action raised at the moment a listener clears the
  // emitter lives until its raise ends.
  std::unordered_map<std::string, std::shared_ptr<IEventAction>> m_eventCntr;
};

}  // namespace coil
