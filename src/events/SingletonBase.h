#pragma once

#include <memory>
#include <mutex>

#include "events/AtomicSharedPtr.h"
#include "events/SingletonManager.h"

namespace coil {

// A process-wide instance of T, created on first request from any thread and
// dropped with SingletonManager::DestroyAllSingleton or Destroy.
//
// Callers get a shared pointer: an instance dropped while someone still uses
// it lives until they let go, and the next GetInstance makes a fresh one. T
// needs a parameterless constructor, public or reachable as a friend of
// SingletonBase<T>.
template <class T>
class SingletonBase {
public:
  static std::shared_ptr<T> GetInstance() {
    std::shared_ptr<T> instance = m_instance.Load();
    if (instance) return instance;
    std::lock_guard guard(lockHelper);
    instance = m_instance.Load();
    if (!instance) {
      instance = std::shared_ptr<T>(new T());
      m_instance.Store(instance);
      if (!m_destroyCallback) m_destroyCallback = [] { Destroy(); };
      SingletonManager::RegSingleton(m_destroyCallback);
    }
    return instance;
  }

  static void Destroy() { m_instance.Store(nullptr); }

protected:
  SingletonBase() = default;
  ~SingletonBase() = default;

private:
  static inline std::mutex lockHelper;
  static inline AtomicSharedPtr<T> m_instance;
  // Made once, under lockHelper, and registered again for every creation.
  static inline SingletonManager::VoidDelegate m_destroyCallback;
};

}  // namespace coil
