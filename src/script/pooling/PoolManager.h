#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"

namespace coil {
class Engine;
class Node;
}  // namespace coil

namespace coil::Pooling {

// Pools of template instances for scripts, keyed by the template's resource
// name: Spawn takes a parked instance (or loads a new one through the
// resource manager), Despawn parks it again, inactive, under the manager's
// holder node. Instances are held by handle, so one destroyed elsewhere is
// simply forgotten. Each pool parks at most its capacity; a despawn beyond
// it destroys the instance. Main thread only.
class PoolManager {
public:
  static constexpr int kDefaultCapacity = 64;
  static constexpr int kMaxCapacity = 4096;
  static constexpr const char* kHolderName = "PoolManager";

  // The process's manager.
  static PoolManager& GetInstance();

  // A live instance of the template under parent (null: the top of the
  // scene), active; null (nothing else happens) when the template is not found.
  Node* Spawn(const std::string& name, Node* parent);
  // Parks an instance this manager spawned; false (nothing happens) for any
  // other node or one already parked.
  bool Despawn(Node* node);
  // Parks new instances until the pool holds count (bounded by its capacity); how many it holds.
  int Preload(const std::string& name, int count);
  // Throws std::out_of_range outside 0..kMaxCapacity; parked instances beyond it are destroyed.
  void SetCapacity(const std::string& name, int capacity);
  int Capacity(const std::string& name) const;

  int ParkedCount(const std::string& name) const;
  int SpawnedCount(const std::string& name) const;
  // Destroys the parked instances of one pool, or of every pool; spawned
  // instances stay in the scene and are no longer the manager's.
  void Clear(const std::string& name);
  void ClearAll();

private:
  struct Pool {
    int capacity = kDefaultCapacity;
    std::vector<Handle<Node>> parked;
  };

  Node* Load(const std::string& name, Node* parent) const;
  Node* Holder(Engine& engine);
  void Prune(Pool& pool) const;
  void ForgetSpawned(const std::string& name);

  std::unordered_map<std::string, Pool> m_pools;
  // Spawned instances by handle key, with their pool's name.
  std::unordered_map<std::uint64_t, std::pair<Handle<Node>, std::string>> m_spawned;
  Handle<Node> m_holder;
};

}  // namespace coil::Pooling
