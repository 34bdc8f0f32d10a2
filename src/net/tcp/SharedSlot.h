#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace coil::Zephly::Tcp {

// A shared_ptr that threads load, replace and compare-and-swap as a whole.
// It stands in for std::atomic<std::shared_ptr<T>>, whose implementation in
// the standard library used here hides its internal lock from
// ThreadSanitizer; the mutex is held only while the pointer itself is copied,
// never while anyone uses what it points to.
template <class T>
class SharedSlot {
public:
  SharedSlot() = default;
  SharedSlot(const SharedSlot&) = delete;
  SharedSlot& operator=(const SharedSlot&) = delete;

  std::shared_ptr<T> Load() const {
    std::lock_guard lock(m_mutex);
    return m_value;
  }

  void Store(std::shared_ptr<T> value) { Exchange(std::move(value)); }

  // The previous value is released after the lock, so its destructor never runs under it.
  std::shared_ptr<T> Exchange(std::shared_ptr<T> value) {
    std::lock_guard lock(m_mutex);
    m_value.swap(value);
    return value;
  }

  // Replaces the value with desired if it still is expected; otherwise loads
  // the current value into expected and returns false.
  bool CompareExchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::unique_lock lock(m_mutex);
    if (m_value == expected) {
      m_value.swap(desired);
      lock.unlock();
      return true;
    }
    expected = m_value;
    return false;
  }

private:
  mutable std::mutex m_mutex;
  std::shared_ptr<T> m_value;
};

}  // namespace coil::Zephly::Tcp
