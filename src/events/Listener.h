#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "events/ListenerId.h"
#include "events/ListenerLifetime.h"

namespace coil {

// A listener of signature (Args...): one or more parts, each a callable with
// its identity (target and function) and its lifetime. Calling a listener
// calls its parts in order. Copies share the callables, so lists of
// listeners copy cheaply.
template <class... Args>
class Listener {
public:
  using Function = std::function<void(Args...)>;

  struct Part {
    std::shared_ptr<const Function> function;
    ListenerId id;
    ListenerLifetime lifetime;
  };

  Listener() = default;

  // A callable under a given identity.
  Listener(Function function, ListenerId id, ListenerLifetime lifetime = {}) {
    if (function) m_parts.push_back({std::make_shared<const Function>(std::move(function)), id, std::move(lifetime)});
  }

  // A callable under a fresh identity: only this listener and its copies equal it.
  explicit Listener(Function function) : Listener(std::move(function), ListenerId::Unique()) {}

  // Member function Method called on target; equal to every other listener
  // bound to the same member of the same object.
  template <auto Method, class T>
  static Listener Bind(T* target) {
    return Listener([target](Args... args) { (target->*Method)(std::forward<Args>(args)...); },
                    ListenerId::Of<Method>(target));
  }

  // Free function F; equal to every other listener of F.
  template <auto F>
  static Listener Bind() {
    return Listener([](Args... args) { F(std::forward<Args>(args)...); }, ListenerId::Of<F>());
  }

  // A listener whose parts are this one's followed by other's.
  Listener operator+(const Listener& other) const {
    Listener combined = *this;
    combined.m_parts.insert(combined.m_parts.end(), other.m_parts.begin(), other.m_parts.end());
    return combined;
  }

  const std::vector<Part>& Parts() const { return m_parts; }
  bool Empty() const { return m_parts.empty(); }
  // Every part's lifetime ended: calling it does nothing any more.
  bool Ended() const {
    for (const Part& part : m_parts) {
      if (!part.lifetime.Ended()) return false;
    }
    return !m_parts.empty();
  }

  // Equal parts in the same order, by identity.
  bool operator==(const Listener& other) const {
    if (m_parts.size() != other.m_parts.size()) return false;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
      if (!(m_parts[i].id == other.m_parts[i].id)) return false;
    }
    return true;
  }

  void operator()(Args... args) const {
    for (const Part& part : m_parts) (*part.function)(args...);
  }

private:
  std::vector<Part> m_parts;
};

}  // namespace coil
