#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace coil {

// A shared pointer that threads may read and replace at the same time, with
// compare-and-swap. Each operation holds a private lock only for a pointer
// copy (as the standard library's atomic shared pointer does internally, but
// visible to ThreadSanitizer); the object a replaced pointer held is released
// after the lock is let go, so its destructor may use this slot again.
template <class T>
class AtomicSharedPtr {
public:
  constexpr AtomicSharedPtr() = default;
  explicit AtomicSharedPtr(std::shared_ptr<T> initial) : m_value(std::move(initial)) {}
  AtomicSharedPtr(const AtomicSharedPtr&) = delete;
  AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

  std::shared_ptr<T> Load() const {
    std::lock_guard guard(m_lock);
    return m_value;
  }

  void Store(std::shared_ptr<T> desired) { Exchange(std::move(desired)); }

  std::shared_ptr<T> Exchange(std::shared_ptr<T> desired) {
    {
      std::lock_guard guard(m_lock);
      m_value.swap(desired);
    }
    return desired;
  }

  // Replaces the pointer by desired when it still equals expected; otherwise
  // loads the current pointer into expected.
  bool CompareExchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::shared_ptr<T> released;
    {
      std::lock_guard guard(m_lock);
      if (m_value == expected) {
        released = std::exchange(m_value, std::move(desired));
        return true;
      }
      released = m_value;
    }
    expected.swap(released);
    return false;
  }

private:
  mutable std::mutex m_lock;
  std::shared_ptr<T> m_value;
};

}  // namespace coil
