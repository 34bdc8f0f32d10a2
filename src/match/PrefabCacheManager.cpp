/*
 * Creates the manager on first request and one pool per name. The instance is kept as a Handle, so
 * after its node is destroyed the next GetInstance builds a new manager with no pools.
 */
#include "match/PrefabCacheManager.h"

#include "engine/Engine.h"
#include "match/VisualComponents.h"
#include "res/Common.h"

namespace coil::Snake {

Handle<PrefabCacheManager> PrefabCacheManager::m_instance;

PrefabCacheManager* PrefabCacheManager::GetInstance() {
  if (PrefabCacheManager* live = m_instance.Get()) return live;
  RegisterVisualComponents();
  auto* manager =
      dynamic_cast<PrefabCacheManager*>(Common::AddRUVGameObject("PrefabCacheManager", "Snake.PrefabCacheManager"));
  m_instance = manager;
  return manager;
}

PrefabCache* PrefabCacheManager::Get(const std::string& name) {
  if (const auto found = prefabCacheTable.find(name); found != prefabCacheTable.end()) return found->second.get();
  Node* holder = GetEngine().CreateNode(name, &GetNode());
  if (holder != nullptr) holder->SetActive(false);
  auto cache = std::make_unique<PrefabCache>(holder);
  PrefabCache* raw = cache.get();
  // The map owns the pool through a pointer, so a rehash does not move the pool and raw stays
  // valid.
  prefabCacheTable.emplace(name, std::move(cache));
  return raw;
}

void PrefabCacheManager::Clear() {
  for (auto& [name, cache] : prefabCacheTable) cache->Clear();
}

void PrefabCacheManager::OnDestroy() { Clear(); }

}  // namespace coil::Snake
