#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace coil::Gesture {

// A detector's event: listeners added and removed by id, called in the order
// added. Listeners may add or remove listeners while they are called; a
// raise calls the list as it was when it began. Main thread only.
template <class Event>
class GestureSignal {
public:
  using Listener = std::function<void(const Event&)>;
  using Id = std::uint64_t;

  Id Add(Listener listener) {
    const Id id = m_next++;
    m_listeners.push_back({id, std::move(listener)});
    return id;
  }
  void Remove(Id id) {
    std::erase_if(m_listeners, [id](const Entry& entry) { return entry.id == id; });
  }
  std::size_t Count() const { return m_listeners.size(); }

  void Raise(const Event& event) const {
    if (m_listeners.empty()) return;
    const std::vector<Entry> listeners = m_listeners;
    for (const Entry& entry : listeners) entry.listener(event);
  }

private:
  struct Entry {
    Id id;
    Listener listener;
  };
  std::vector<Entry> m_listeners;
  Id m_next = 1;
};

}  // namespace coil::Gesture
