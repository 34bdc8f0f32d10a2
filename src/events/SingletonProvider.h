#pragma once

#include <memory>

#include "events/AtomicSharedPtr.h"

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
    std::shared_ptr<T> instance = holder.Load();
    if (instance) return instance;
    std::shared_ptr<T> created(new T());
    if (holder.CompareExchange(instance, created)) {
      return created;
    }
    return instance;
  }

  static void Clear() { SingletonCreator::Instance().Store(nullptr); }

private:
  struct SingletonCreator {
    static AtomicSharedPtr<T>& Instance() {
      static AtomicSharedPtr<T> instance{std::shared_ptr<T>(new T())};
      return instance;
    }
  };
};

}  // namespace coil
