#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace coil {

// A single-slot callback that may be replaced or cleared from inside its own
// call: Invoke keeps the callable alive until it returns. Copying the slot's
// pointer costs no allocation, unlike copying a std::function that holds a
// script function. Main thread only.
template <class... Args>
class CallbackSlot {
public:
  using Function = std::function<void(Args...)>;

  // An empty function clears the slot.
  void Set(Function function) {
    m_function = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
  }
  void Clear() { m_function.reset(); }
  bool IsSet() const { return m_function != nullptr; }

  // Calls the callable if one is set; its failure propagates to the caller.
  void Invoke(Args... args) const {
    std::shared_ptr<const Function> function = m_function;
    if (function) (*function)(args...);
  }

private:
  std::shared_ptr<const Function> m_function;
};

}  // namespace coil
