#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "events/AnyListener.h"
#include "events/AtomicSharedPtr.h"
#include "events/EventArgTraits.h"
#include "events/EventEmitError.h"
#include "events/IEventAction.h"
#include "events/Listener.h"

namespace coil {

// A typed multicast event of zero to four arguments. Listeners are kept in an
// immutable list that every change replaces by compare-and-swap, so any
// thread may register or remove listeners while another raises the event;
// a raise calls the list as it was when the raise began. Listeners whose
// lifetime ended (ListenerLifetime) leave the list at the next registration
// or raise.
template <class... Args>
class EventAction final : public IEventAction {
  static_assert(sizeof...(Args) <= 4, "an event action takes at most four arguments");

public:
  using ListenerType = Listener<Args...>;

  // What sits in the list for a Once registration: calls the listener, then
  // takes itself out of the list.
  class OnceHandlerContext {
  public:
    OnceHandlerContext(ListenerType registered, EventAction* action) : listener(std::move(registered)), owner(action) {}

    void OnceHandler(Args... args) {
      // At most one call, even when the listener raises the event again from
      // inside itself or another thread raises it at the same time.
      if (m_called.exchange(true, std::memory_order_acq_rel)) return;
      try {
        listener(args...);
      } catch (...) {
        m_called.store(false, std::memory_order_release);
        throw;
      }
      owner->RemoveEntry(HandlerId());
    }

    ListenerId HandlerId() const {
      return {ListenerTarget(this), ListenerId::FunctionIdentity<&OnceHandlerContext::OnceHandler>()};
    }

    const ListenerType listener;

  private:
    EventAction* const owner;
    std::atomic<bool> m_called{false};
  };

  EventAction() = default;

  void On(const ListenerType& listener) {
    if (listener.Empty()) return;
    Update([&](std::span<const Entry> entries) -> std::optional<List> {
      List next = WithoutEnded(entries);
      for (const auto& part : listener.Parts()) next.push_back({part, nullptr});
      return next;
    });
  }

  void Once(const ListenerType& listener) {
    if (listener.Empty()) return;
    auto context = std::make_shared<OnceHandlerContext>(listener, this);
    typename ListenerType::Part handler{
        std::make_shared<const typename ListenerType::Function>(
            [context](Args... args) { context->OnceHandler(std::move(args)...); }),
        context->HandlerId(), ListenerLifetime()};  // the entry ends with its listener (Ended)
    Update([&](std::span<const Entry> entries) -> std::optional<List> {
      List next = WithoutEnded(entries);
      next.push_back({handler, context});
      return next;
    });
  }

  // Takes out the first Once registration of listener, or else the most
  // recently added entries equal to listener; nothing when neither is there.
  void RemoveListener(const ListenerType& listener) {
    Update([&](std::span<const Entry> entries) -> std::optional<List> {
      if (auto once = FindOnce(entries, listener)) return Without(entries, *once, 1);
      if (auto run = FindLastRun(entries, listener)) return Without(entries, *run, listener.Parts().size());
      return std::nullopt;
    });
  }

  bool RemoveOnceEventHandler(const ListenerType& listener) {
    return Update([&](std::span<const Entry> entries) -> std::optional<List> {
      if (auto once = FindOnce(entries, listener)) return Without(entries, *once, 1);
      return std::nullopt;
    });
  }

  void RemoveAllListeners() override { m_event.Store(nullptr); }

  // Takes out every listener called on obj and every Once registration whose
  // listener has a part called on obj. A none target matches nothing.
  void RemoveAllListenersByObj(ListenerTarget obj) override {
    if (obj.IsNone()) return;
    Update([&](std::span<const Entry> entries) -> std::optional<List> {
      List next;
      for (const Entry& entry : entries) {
        if (!Targets(entry, obj)) next.push_back(entry);
      }
      if (next.size() == entries.size()) return std::nullopt;
      return next;
    });
  }

  // Calls the listeners in order of registration. The first listener error
  // stops the raise and comes out as EventEmitError.
  void Invoke(Args... args) {
    const std::shared_ptr<const List> snapshot = m_event.Load();
    if (!snapshot) return;
    bool anyEnded = false;
    for (const Entry& entry : *snapshot) anyEnded = anyEnded || Ended(entry);
    if (anyEnded) {
      Update([](std::span<const Entry> entries) -> std::optional<List> { return WithoutEnded(entries); });
    }
    for (const Entry& entry : *snapshot) {
      if (anyEnded && Ended(entry)) continue;
      try {
        (*entry.part.function)(args...);
      } catch (...) {
        throw EventEmitError();
      }
    }
  }

  // Takes argument j from args[j] (its empty value when args is shorter),
  // checking every type before any listener runs.
  void Emit(std::span<const Value> args) override {
    std::apply([this](auto&&... converted) { Invoke(std::move(converted)...); },
               Convert(args, std::index_sequence_for<Args...>{}));
  }

  void Once(const AnyListener& oListener) override { Once(oListener.As<Args...>()); }
  void On(const AnyListener& oListener) override { On(oListener.As<Args...>()); }
  void RemoveListener(const AnyListener& oListener) override { RemoveListener(oListener.As<Args...>()); }

  // Entries in the list: one per part of each listener, one per Once registration.
  std::size_t ListenerCount() const {
    const std::shared_ptr<const List> snapshot = m_event.Load();
    return snapshot ? snapshot->size() : 0;
  }

private:
  struct Entry {
    typename ListenerType::Part part;
    std::shared_ptr<const OnceHandlerContext> once;
  };
  using List = std::vector<Entry>;

  // Replaces the list by change(list) until no other thread got in between;
  // change returns nullopt to leave the list as it is. False when it did.
  template <class Change>
  bool Update(Change change) {
    std::shared_ptr<const List> current = m_event.Load();
    for (;;) {
      std::optional<List> next = current ? change(std::span<const Entry>(*current)) : change(std::span<const Entry>());
      if (!next) return false;
      std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::make_shared<const List>(std::move(*next));
      if (m_event.CompareExchange(current, std::move(replacement))) return true;
    }
  }

  void RemoveEntry(const ListenerId& id) {
    Update([&](std::span<const Entry> entries) -> std::optional<List> {
      for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i].part.id == id) return Without(entries, i, 1);
      }
      return std::nullopt;
    });
  }

  static std::optional<std::size_t> FindOnce(std::span<const Entry> entries, const ListenerType& listener) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].once && entries[i].once->listener == listener) return i;
    }
    return std::nullopt;
  }

  // The start of the last run of entries equal to the listener's parts.
  static std::optional<std::size_t> FindLastRun(std::span<const Entry> entries, const ListenerType& listener) {
    const auto& parts = listener.Parts();
    if (parts.empty() || parts.size() > entries.size()) return std::nullopt;
    for (std::size_t start = entries.size() - parts.size() + 1; start-- > 0;) {
      bool equal = true;
      for (std::size_t j = 0; j < parts.size() && equal; ++j) {
        equal = !entries[start + j].once && entries[start + j].part.id == parts[j].id;
      }
      if (equal) return start;
    }
    return std::nullopt;
  }

  static bool Ended(const Entry& entry) {
    return entry.once ? entry.once->listener.Ended() : entry.part.lifetime.Ended();
  }

  static List WithoutEnded(std::span<const Entry> entries) {
    List kept;
    kept.reserve(entries.size() + 1);
    for (const Entry& entry : entries) {
      if (!Ended(entry)) kept.push_back(entry);
    }
    return kept;
  }

  static List Without(std::span<const Entry> entries, std::size_t start, std::size_t count) {
    List next(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(start));
    next.insert(next.end(), entries.begin() + static_cast<std::ptrdiff_t>(start + count), entries.end());
    return next;
  }

  static bool Targets(const Entry& entry, ListenerTarget obj) {
    if (entry.once) {
      for (const auto& part : entry.once->listener.Parts()) {
        if (part.id.target == obj) return true;
      }
      return false;
    }
    return entry.part.id.target == obj;
  }

  template <std::size_t... I>
  static std::tuple<Args...> Convert([[maybe_unused]] std::span<const Value> args, std::index_sequence<I...>) {
    return std::tuple<Args...>{ArgumentAt<I>(args)...};
  }

  template <std::size_t I>
  static auto ArgumentAt(std::span<const Value> args) {
    using T = std::tuple_element_t<I, std::tuple<Args...>>;
    if (args.size() <= I) return EventArgTraits<T>::Empty();
    try {
      return EventArgTraits<T>::FromValue(args[I]);
    } catch (const EventTypeError& error) {
      throw EventTypeError("EventAction" + SignatureName<Args...>() + ".Emit: argument " + std::to_string(I) + ": " +
                           error.what());
    }
  }

  AtomicSharedPtr<const List> m_event;
};

}  // namespace coil
