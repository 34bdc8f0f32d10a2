#pragma once

#include <functional>
#include <utility>

namespace coil::Snake {

// A single-slot callback into the scripts. An empty slot makes the event a
// no-op. A callback may replace (or clear) its own slot while it runs: the
// running callable stays intact and the new one takes the slot as soon as the
// outermost call returns. Calling allocates nothing.
template <class... Args>
class CallbackSlot {
public:
  using Function = std::function<void(Args...)>;

  CallbackSlot() = default;
  CallbackSlot(const CallbackSlot&) = delete;
  CallbackSlot& operator=(const CallbackSlot&) = delete;

  void Set(Function function) {
    if (m_depth > 0) {
      m_pending = std::move(function);
      m_hasPending = true;
      return;
    }
    m_function = std::move(function);
  }
  // Set, counting a replacement that waits for the running call.
  bool IsSet() const { return m_hasPending ? static_cast<bool>(m_pending) : static_cast<bool>(m_function); }
  explicit operator bool() const { return IsSet(); }

  void operator()(Args... args) {
    if (!m_function) return;
    Depth depth(*this);
    m_function(args...);
  }

private:
  struct Depth {
    explicit Depth(CallbackSlot& slot) : slot(slot) { ++slot.m_depth; }
    ~Depth() {
      if (--slot.m_depth == 0 && slot.m_hasPending) {
        slot.m_hasPending = false;
        slot.m_function = std::move(slot.m_pending);
        slot.m_pending = nullptr;
      }
    }
    CallbackSlot& slot;
  };

  Function m_function;
  Function m_pending;
  int m_depth = 0;
  bool m_hasPending = false;
};

}  // namespace coil::Snake
