/*
 * Recycles node instances per resource name so that scripts reuse them instead of loading again.
 * Spawn takes from the pool's parked list or loads, then records the node in m_spawned; Despawn
 * looks that record up to find the pool, then parks or destroys the node. Parked handles can die
 * at any time, so the methods that change a pool prune it before counting or popping, while the
 * const counters filter instead.
 */
#include "script/pooling/PoolManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "res/ResManager.h"

namespace coil::Pooling {

PoolManager& PoolManager::GetInstance() {
  static PoolManager manager;
  return manager;
}

Node* PoolManager::Load(const std::string& name, Node* parent) const {
  ResManager* res = ResManager::GetInstance();
  return res ? res->LoadUI(name, parent) : nullptr;
}

Node* PoolManager::Holder(Engine& engine) {
  // The holder is made on first use, and again whenever its handle no longer resolves.
  if (Node* holder = m_holder.Get()) return holder;
  Node* holder = engine.CreateNode(kHolderName);
  holder->SetActive(false);
  holder->SetPersistent();
  m_holder = holder;
  return holder;
}

// Drops handles that are dead or whose node is being destroyed; callers dereference the remaining
// ones without a null check.
void PoolManager::Prune(Pool& pool) const {
  std::erase_if(pool.parked, [](const Handle<Node>& node) { return !node || node.Get()->IsDestroying(); });
}

Node* PoolManager::Spawn(const std::string& name, Node* parent) {
  Pool& pool = m_pools[name];
  Prune(pool);
  Node* node = nullptr;
  // The most recently parked instance goes out first. Only this path reactivates the node.
  if (!pool.parked.empty()) {
    node = pool.parked.back().Get();
    pool.parked.pop_back();
    node->SetParent(parent, false);
    node->SetActive(true);
  } else {
    node = Load(name, parent);
    if (node == nullptr) return nullptr;
  }
  const Handle<Node> handle(node);
  m_spawned[handle.Key()] = {handle, name};
  return node;
}

bool PoolManager::Despawn(Node* node) {
  if (node == nullptr || node->IsDestroying()) return false;
  const auto found = m_spawned.find(Handle<Node>(node).Key());
  if (found == m_spawned.end()) return false;
  // The name is moved out before erase destroys the entry. Erasing is also what makes a second
  // Despawn of the same node return false.
  const std::string name = std::move(found->second.second);
  m_spawned.erase(found);
  Pool& pool = m_pools[name];
  Prune(pool);
  // With capacity 0 every despawned node is destroyed; the result is still true.
  if (static_cast<int>(pool.parked.size()) >= pool.capacity) {
    node->Destroy();
    return true;
  }
  node->SetParent(Holder(node->GetEngine()), false);
  node->SetActive(false);
  pool.parked.emplace_back(node);
  return true;
}

int PoolManager::Preload(const std::string& name, int count) {
  Pool& pool = m_pools[name];
  Prune(pool);
  // Preload of 100 into a default pool stops at 64; a zero or negative count loads nothing. A
  // failed load ends the loop early, so the result can be below the request.
  const int wanted = std::min(count, pool.capacity);
  while (static_cast<int>(pool.parked.size()) < wanted) {
    ResManager* res = ResManager::GetInstance();
    if (res == nullptr) break;
    Node* node = res->LoadUI(name, Holder(res->GetEngine()));
    if (node == nullptr) break;
    node->SetActive(false);
    pool.parked.emplace_back(node);
  }
  return static_cast<int>(pool.parked.size());
}

void PoolManager::SetCapacity(const std::string& name, int capacity) {
  if (capacity < 0 || capacity > kMaxCapacity) {
    throw std::out_of_range("PoolManager.SetCapacity: " + std::to_string(capacity) + " is outside 0.." +
                            std::to_string(kMaxCapacity));
  }
  Pool& pool = m_pools[name];
  pool.capacity = capacity;
  Prune(pool);
  // Lowering the capacity to 4 with 10 live parked nodes destroys the six parked last.
  while (static_cast<int>(pool.parked.size()) > capacity) {
    pool.parked.back().Get()->Destroy();
    pool.parked.pop_back();
  }
}

int PoolManager::Capacity(const std::string& name) const {
  const auto found = m_pools.find(name);
  return found == m_pools.end() ? kDefaultCapacity : found->second.capacity;
}

int PoolManager::ParkedCount(const std::string& name) const {
  const auto found = m_pools.find(name);
  if (found == m_pools.end()) return 0;
  return static_cast<int>(std::count_if(found->second.parked.begin(), found->second.parked.end(),
                                        [](const Handle<Node>& node) { return node && !node.Get()->IsDestroying(); }));
}

int PoolManager::SpawnedCount(const std::string& name) const {
  // Scans the spawned nodes of all pools, testing handles because an entry can outlive its node.
  return static_cast<int>(std::count_if(m_spawned.begin(), m_spawned.end(), [&name](const auto& entry) {
    return entry.second.second == name && entry.second.first && !entry.second.first.Get()->IsDestroying();
  }));
}

void PoolManager::ForgetSpawned(const std::string& name) {
  std::erase_if(m_spawned, [&name](const auto& entry) { return entry.second.second == name; });
}

void PoolManager::Clear(const std::string& name) {
  const auto found = m_pools.find(name);
  if (found != m_pools.end()) {
    for (const Handle<Node>& node : found->second.parked) {
      if (Node* live = node.Get()) live->Destroy();
    }
    // Erasing the pool also drops a capacity set earlier, so the name returns to the default.
    m_pools.erase(found);
  }
  ForgetSpawned(name);
}

void PoolManager::ClearAll() {
  // Names are copied first because Clear erases from both maps. A repeated name is harmless: its
  // second Clear finds nothing.
  std::vector<std::string> names;
  for (const auto& [name, pool] : m_pools) names.push_back(name);
  for (const auto& [key, entry] : m_spawned) names.push_back(entry.second);
  for (const std::string& name : names) Clear(name);
}

}  // namespace coil::Pooling
