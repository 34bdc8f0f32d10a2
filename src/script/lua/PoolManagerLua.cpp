#include "bind/Bind.h"
#include "engine/Node.h"
#include "script/lua/StdlibBindings.h"
#include "script/pooling/PoolManager.h"

namespace coil::Lua {

void BindPoolManager(Script::Binder& b) {
  using Pooling::PoolManager;
  b.Class<PoolManager>("Pooling.PoolManager",
                       "Pools of template instances keyed by resource name; parked instances wait inactive under "
                       "the node \"PoolManager\".")
      .Static("GetInstance", &PoolManager::GetInstance, "The manager.")
      .Method("Spawn", &PoolManager::Spawn,
              "A live instance of the template under the parent (nil: the scene's top), parked or new; nil when "
              "the template is not found.")
      .Method(
          "Spawn", [](PoolManager& pools, const std::string& name) { return pools.Spawn(name, nullptr); },
          "A live instance of the template at the scene's top.")
      .Method("Despawn", &PoolManager::Despawn,
              "Parks an instance the manager spawned (destroyed beyond the pool's capacity); false for any other node.")
      .Method("Preload", &PoolManager::Preload, "Parks new instances until the pool holds so many; how many it holds.")
      .Method("SetCapacity", &PoolManager::SetCapacity, "Most instances the pool parks (0 to 4096; 64 by default).")
      .Method("GetCapacity", &PoolManager::Capacity, "Most instances the pool parks.")
      .Method("ParkedCount", &PoolManager::ParkedCount, "Instances waiting in the pool.")
      .Method("SpawnedCount", &PoolManager::SpawnedCount, "Live instances spawned from the pool and not despawned.")
      .Method("Clear", &PoolManager::Clear, "Destroys the pool's parked instances and forgets its spawned ones.")
      .Method("ClearAll", &PoolManager::ClearAll, "Clear for every pool.");
}

}  // namespace coil::Lua
