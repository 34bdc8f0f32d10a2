#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "events/ListenerId.h"
#include "events/ListenerLifetime.h"

namespace coil::Tarnvik {

class MessageObject;

// A notification subscriber: a callable with an identity. Two callbacks are
// equal when they call the same function on the same target, whatever
// callable carries them, so a subscriber can unsubscribe with a new callback
// made the same way.
class MsgCallback {
public:
  using Function = std::function<void(MessageObject& eb)>;

  MsgCallback() = default;
  MsgCallback(Function function, ListenerId id, ListenerLifetime lifetime = {})
      : m_function(function ? std::make_shared<const Function>(std::move(function)) : nullptr),
        m_id(id),
        m_lifetime(std::move(lifetime)) {}
  // A callable under a fresh identity: only this callback and its copies equal it.
  explicit MsgCallback(Function function) : MsgCallback(std::move(function), ListenerId::Unique()) {}

  template <auto Method, class T>
  static MsgCallback Bind(T* target) {
    return MsgCallback([target](MessageObject& eb) { (target->*Method)(eb); }, ListenerId::Of<Method>(target));
  }

  template <auto F>
  static MsgCallback Bind() {
    return MsgCallback([](MessageObject& eb) { F(eb); }, ListenerId::Of<F>());
  }

  const ListenerId& Id() const { return m_id; }
  // Calling it does nothing any more (ListenerLifetime).
  bool Ended() const { return m_lifetime.Ended(); }
  explicit operator bool() const { return m_function != nullptr; }
  bool operator==(const MsgCallback& other) const { return m_id == other.m_id; }

  void operator()(MessageObject& eb) const { (*m_function)(eb); }

private:
  std::shared_ptr<const Function> m_function;
  ListenerId m_id;
  ListenerLifetime m_lifetime;
};

}  // namespace coil::Tarnvik
