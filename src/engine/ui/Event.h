#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace coil::UI {

// A list of listeners that a widget raises (a button's click, a scroll view's
// value change). AddListener returns an id for RemoveListener. Listeners
// added while the event runs are first called by its next Invoke; removed
// ones are not called again, also within the running Invoke.
template <class... Args>
class Event {
public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint32_t;

  Id AddListener(Listener listener) {
    if (!listener) return 0;
    const Id id = ++m_lastId;
    m_listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  // False when no listener has that id.
  bool RemoveListener(Id id) {
    for (Entry& entry : m_listeners) {
      if (entry.id == id && entry.listener) {
        entry.listener = nullptr;
        m_removed = true;
        Compact();
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() {
    for (Entry& entry : m_listeners) entry.listener = nullptr;
    m_removed = true;
    Compact();
  }
  std::size_t ListenerCount() const {
    std::size_t count = 0;
    for (const Entry& entry : m_listeners) count += entry.listener ? 1 : 0;
    return count;
  }

  void Invoke(Args... args) {
    const std::size_t count = m_listeners.size();
    ++m_depth;
    for (std::size_t i = 0; i < count; ++i) {
      // Held while it runs: a listener may add listeners (reallocating the
      // list) or remove itself.
      const std::shared_ptr<Listener> call = m_listeners[i].listener;
      if (call) (*call)(args...);
    }
    --m_depth;
    Compact();
  }

private:
  struct Entry {
    Id id;
    std::shared_ptr<Listener> listener;
  };

  void Compact() {
    if (m_depth > 0 || !m_removed) return;
    std::erase_if(m_listeners, [](const Entry& entry) { return !entry.listener; });
    m_removed = false;
  }

  std::vector<Entry> m_listeners;
  Id m_lastId = 0;
  int m_depth = 0;
  bool m_removed = false;
};

}  // namespace coil::UI
