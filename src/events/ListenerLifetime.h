#pragma once

#include <memory>
#include <utility>

namespace coil {

// How long a listener can be called: for ever (a C++ callable), or while an
// object lives (a script function: while its script environment does). A
// listener whose lifetime ended does nothing when called, so the lists that
// hold it drop it when they next add or raise, rather than grow with such
// listeners. Any thread may ask.
class ListenerLifetime {
public:
  ListenerLifetime() = default;
  explicit ListenerLifetime(std::weak_ptr<const void> owner) : m_owner(std::move(owner)), m_bounded(true) {}

  bool Ended() const { return m_bounded && m_owner.expired(); }

private:
  std::weak_ptr<const void> m_owner;
  bool m_bounded = false;
};

}  // namespace coil
