#pragma once

#include <any>
#include <string>

#include "events/EventArgTraits.h"
#include "events/EventTypeError.h"
#include "events/Listener.h"

namespace coil {

// A listener of any signature, for the untyped operations of IEventAction:
// the event action takes its own signature back out of it and raises a type
// error for any other.
class AnyListener {
public:
  AnyListener() = default;
  template <class... Args>
  explicit AnyListener(Listener<Args...> listener)
      : m_listener(std::move(listener)), m_signature(SignatureName<Args...>()) {}

  // The listener when it has signature (Args...); a type error otherwise.
  template <class... Args>
  const Listener<Args...>& As() const {
    if (const auto* listener = std::any_cast<Listener<Args...>>(&m_listener)) return *listener;
    throw EventTypeError("listener of signature " + SignatureName<Args...>() + " expected, got " +
                         (m_listener.has_value() ? m_signature : std::string("none")));
  }

  // "(int)" and the like; empty when there is no listener.
  const std::string& Signature() const { return m_signature; }

private:
  std::any m_listener;
  std::string m_signature;
};

}  // namespace coil
