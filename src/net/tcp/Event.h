#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "net/tcp/SharedSlot.h"

namespace coil::Zephly::Tcp {

// A multicast event whose subscribers may be added and removed while another
// thread raises it. The subscriber list is immutable and replaced as a whole by
// compare-and-swap, so a raise runs exactly the list it loaded: a subscriber
// added meanwhile first runs on the next raise, and one removed meanwhile may
// still run once.
template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;
  using SubscriberId = std::uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns the identity by which Remove finds this subscriber again.
  SubscriberId Add(Handler handler) {
    const SubscriberId id = s_nextId.fetch_add(1, std::memory_order_relaxed);
    // Copied, not moved: a failed compare-and-swap runs the edit again.
    Update([&](List& list) { list.push_back(Entry{id, handler}); });
    return id;
  }

  // Returns false when no subscriber has that identity.
  bool Remove(SubscriberId id) {
    bool removed = false;
    Update([&](List& list) {
      removed = false;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
          list.erase(it);
          removed = true;
          return;
        }
      }
    });
    return removed;
  }

  void Clear() { m_subscribers.Store(nullptr); }

  bool HasSubscribers() const {
    auto list = m_subscribers.Load();
    return list && !list->empty();
  }

  std::size_t Count() const {
    auto list = m_subscribers.Load();
    return list ? list->size() : 0;
  }

  // Runs every subscriber of the current list in the order they were added. A
  // subscriber's failure propagates to the raiser and skips the rest.
  void Raise(Args... args) const {
    auto list = m_subscribers.Load();
    if (!list) return;
    for (const Entry& entry : *list) entry.handler(args...);
  }

private:
  struct Entry {
    SubscriberId id;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class Edit>
  void Update(Edit edit) {
    auto current = m_subscribers.Load();
    for (;;) {
      auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      edit(*next);
      std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::move(next);
      if (m_subscribers.CompareExchange(current, std::move(replacement))) return;
    }
  }

  SharedSlot<const List> m_subscribers;
  static inline std::atomic<SubscriberId> s_nextId{1};
};

}  // namespace coil::Zephly::Tcp
