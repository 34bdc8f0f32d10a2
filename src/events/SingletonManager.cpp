/*
 * Keeps the destroy callbacks in one mutex-guarded list, to which registration appends and which a
 * mass destroy takes away whole.
 */
#include "events/SingletonManager.h"

#include <mutex>
#include <utility>
#include <vector>

namespace coil {
namespace {

struct Registry {
  std::mutex lock;
  std::vector<SingletonManager::VoidDelegate> m_singletonList;
};

Registry& GetRegistry() {
  // Built on the first call, so a singleton made during another file's static initialization can
  // already register.
  static Registry registry;
  return registry;
}

}  // namespace

void SingletonManager::RegSingleton(VoidDelegate fun) {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  registry.m_singletonList.push_back(std::move(fun));
}

void SingletonManager::DestroyAllSingleton() {
  Registry& registry = GetRegistry();
  std::vector<VoidDelegate> callbacks;
  {
    std::lock_guard guard(registry.lock);
    callbacks.swap(registry.m_singletonList);
  }
  // Runs with the lock released, because a callback that registers a singleton would otherwise
  // lock the same mutex twice.
  for (const VoidDelegate& callback : callbacks) {
    if (callback) callback();
  }
}

std::size_t SingletonManager::RegisteredCount() {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  return registry.m_singletonList.size();
}

}  // namespace coil
