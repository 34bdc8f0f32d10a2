#pragma once

#include <span>

#include "events/AnyListener.h"
#include "events/ListenerId.h"
#include "events/Value.h"

namespace coil {

// The untyped face of an event action, as emitters and scripts use it: the
// listener and the arguments are checked against the action's signature at
// run time (EventTypeError on a mismatch).
class IEventAction {
public:
  virtual ~IEventAction() = default;

  virtual void Once(const AnyListener& oListener) = 0;
  virtual void On(const AnyListener& oListener) = 0;
  virtual void RemoveListener(const AnyListener& oListener) = 0;
  virtual void RemoveAllListeners() = 0;
  virtual void RemoveAllListenersByObj(ListenerTarget obj) = 0;
  virtual void Emit(std::span<const Value> args) = 0;

protected:
  IEventAction() = default;
  IEventAction(const IEventAction&) = delete;
  IEventAction& operator=(const IEventAction&) = delete;
};

}  // namespace coil
