#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace coil {

// A single-slot callback, such as the ones scripts register on managers and
// match objects: Set replaces the callable, an empty one clears the slot, and
// calling an empty slot does nothing. A call keeps its callable alive until
// it returns, so the callable may replace or clear its own slot, or destroy
// the slot's owner, while it runs; the slot then holds the new callable at
// once. Calling allocates nothing (setting does, once). Failures of the
// callable reach the caller. Main thread only.
template <class... Args>
class CallbackSlot {
public:
  using Function = std::function<void(Args...)>;

  CallbackSlot() = default;
  CallbackSlot(const CallbackSlot&) = delete;
  CallbackSlot& operator=(const CallbackSlot&) = delete;

  void Set(Function function) {
    m_function = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
  }
  void Clear() { m_function.reset(); }
  bool IsSet() const { return m_function != nullptr; }
  explicit operator bool() const { return IsSet(); }

  void operator()(Args... args) const {
    // A copy of the pointer, not of the callable: the slot and its owner may
    // be gone when the call returns.
    const std::shared_ptr<const Function> function = m_function;
    if (function) (*function)(std::forward<Args>(args)...);
  }

private:
  std::shared_ptr<const Function> m_function;
};

}  // namespace coil
