#pragma once

#include <string>

#include "engine/Handle.h"
#include "match/PrefabCache.h"
#include "match/PrefabCacheManager.h"

namespace coil {
class Node;
}  // namespace coil

namespace coil::Snake {

// A named pool as held by the match managers: the pool lives as long as the
// PrefabCacheManager that made it, so the pointer is only handed out while
// that manager is alive (null afterwards, e.g. once its engine is gone).
class PoolRef {
public:
  PoolRef() = default;
  // The pool name of PrefabCacheManager::GetInstance(); empty without one.
  static PoolRef Named(const std::string& name) {
    PoolRef ref;
    ref.m_name = name;
    if (PrefabCacheManager* manager = PrefabCacheManager::GetInstance()) {
      ref.m_owner = manager;
      ref.m_pool = manager->Get(name);
    }
    return ref;
  }

  PrefabCache* Get() const { return m_owner.IsAlive() ? m_pool : nullptr; }
  PrefabCache* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // An instance of the template (PrefabCache::Get): refused
  // (std::runtime_error) when the template cannot be made, also for want of
  // the pool.
  Node* Take(int staticID) const;
  // Null where Take would refuse (PrefabCache::TryGet).
  Node* TryTake(int staticID) const;
  // Parks the node in the pool, or destroys it once the pool is gone; null
  // and nodes already being destroyed are left alone.
  void GiveBack(Node* node) const;

private:
  std::string m_name;
  Handle<PrefabCacheManager> m_owner;
  PrefabCache* m_pool = nullptr;
};

}  // namespace coil::Snake
