#pragma once

#include <atomic>
#include <memory>

namespace coil {

// A process-wide instance of T without registration: made the first time it
// is read and dropped only by Clear. Readers on other threads are safe; after
// a Clear, racing readers agree on one new instance.
//
// Callers get a shared pointer, so an instance cleared while in use lives
// until its users let go.
template <class T>
class SingletonProvider {
public:
  static std::shared_ptr<T> Instance() {
    auto& holder = SingletonCreator::Instance();
    std::shared_ptr<T> instance = holder.load(std::memory_order_acquire);
    if (instance) return instance;
    std::shared_ptr<T> created(new T());
    if (holder.compare_exchange_strong(instance, created, std::memory_order_acq_rel, std::memory_order_acquire)) {
      return created;
    }
    return instance;
  }

  static void Clear() { SingletonCreator::Instance().store(nullptr, std::memory_order_release); }

private:
  struct SingletonCreator {
    static std::atomic<std::shared_ptr<T>>& Instance() {
      static std::atomic<std::shared_ptr<T>> instance{std::shared_ptr<T>(new T())};
      return instance;
    }
  };
};

}  // namespace coil
