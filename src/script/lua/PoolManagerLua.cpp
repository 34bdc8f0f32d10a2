/*
 * Registers the instance pools with scripts. A script gets the manager from GetInstance, takes
 * instances with Spawn and gives them back with Despawn, which parks them for the next Spawn of
 * the same name. Pools are addressed by resource name, while Despawn takes the node itself.
 */
#include "bind/Bind.h"
#include "engine/Node.h"
#include "script/lua/StdlibBindings.h"
#include "script/pooling/PoolManager.h"

namespace coil::Lua {

void BindPoolManager(Script::Binder& b) {
  using Pooling::PoolManager;
  // Spawn has two forms; the one without a parent passes nullptr, the same as giving nil. Capacity
  // limits the parked instances, not the live ones: with a capacity of 2 and two already parked, a
  // third despawned instance is destroyed. Clear also drops the record of live instances, so
  // SpawnedCount no longer includes them.
  b.Class<PoolManager>("Pooling.PoolManager",
                       "Pools of template instances keyed by resource name; parked instances wait inactive under "
                       "the node \"PoolManager\".")
      .Static("GetInstance", &PoolManager::GetInstance, "The manager.")
      .Method("Spawn", &PoolManager::Spawn,
              "A live instance of the template under the parent (nil: the scene's top), parked or new; nil when "
              "the template is not found.", Script::Params{"name", "parent"})
      .Method(
          "Spawn", [](PoolManager& pools, const std::string& name) { return pools.Spawn(name, nullptr); },
          "A live instance of the template at the scene's top.", Script::Params{"name"})
      .Method("Despawn", &PoolManager::Despawn,
              "Parks an instance the manager spawned (destroyed beyond the pool's capacity); false for any other node.",
              Script::Params{"node"})
      .Method("Preload", &PoolManager::Preload, "Parks new instances until the pool holds so many; how many it holds.",
              Script::Params{"name", "count"})
      .Method("SetCapacity", &PoolManager::SetCapacity, "Most instances the pool parks (0 to 4096; 64 by default).",
              Script::Params{"name", "capacity"})
      .Method("GetCapacity", &PoolManager::Capacity, "Most instances the pool parks.", Script::Params{"name"})
      .Method("ParkedCount", &PoolManager::ParkedCount, "Instances waiting in the pool.", Script::Params{"name"})
      .Method("SpawnedCount", &PoolManager::SpawnedCount, "Live instances spawned from the pool and not despawned.",
              Script::Params{"name"})
      .Method("Clear", &PoolManager::Clear, "Destroys the pool's parked instances and forgets its spawned ones.",
              Script::Params{"name"})
      .Method("ClearAll", &PoolManager::ClearAll, "Clear for every pool.");
}

}  // namespace coil::Lua
