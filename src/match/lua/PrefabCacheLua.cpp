#include <cstdint>
#include <memory>
#include <string>

#include "bind/Bind.h"
#include "engine/Node.h"
#include "match/PrefabCache.h"
#include "match/PrefabCacheManager.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {
namespace {

using Snake::PrefabCache;
using Snake::PrefabCacheManager;

// A pool lives as long as its manager and its holder node, so script handles
// name it by the holder: the holder's parent carries the manager, which
// keeps the pool under the holder's name. (A script that renames a holder
// loses its handles to that pool, and the lookup makes an empty pool of the
// new name.)
std::uint64_t PoolHandle(const PrefabCache& pool) {
  const Node* holder = pool.Parent();
  return holder != nullptr ? holder->GetHandle().Key() : 0;
}

PrefabCache* ResolvePool(std::uint64_t handle) {
  auto* holder = dynamic_cast<Node*>(
      Object::Resolve(static_cast<std::uint32_t>(handle), static_cast<std::uint32_t>(handle >> 32)));
  Node* managerNode = holder != nullptr ? holder->Parent() : nullptr;
  auto* manager = managerNode != nullptr ? managerNode->GetComponent<PrefabCacheManager>() : nullptr;
  if (manager == nullptr) return nullptr;
  PrefabCache* pool = manager->Get(holder->Name());
  return pool->Parent() == holder ? pool : nullptr;
}

}  // namespace

void BindPrefabCache(Script::Binder& b) {
  b.Class<PrefabCache>("Snake.PrefabCache",
                       "A pool of template instances: per template id its resource name and spare instances parked "
                       "under an inactive holder; every instance is named with its template id.")
      .Liveness(&PoolHandle, &ResolvePool)
      .Constructor<Node*>("A pool whose holder is parent.", Script::Params{"parent"})
      .Method("Reg", &PrefabCache::Reg,
              "The first registration of an id wins its resource name; pre-makes instances until count are parked "
              "(an error when the template does not load).", Script::Params{"staticID", "resName", "count"})
      .Method("Get", &PrefabCache::Get,
              "A parked instance (still under the holder), else a new one without a parent; an error for a template "
              "that cannot be made.",
              Script::Params{"staticID"})
      .Method("Back", &PrefabCache::Back, "Parks the node on the stack its name names, else destroys it.",
              Script::Params{"go"})
      .Method("Arrange", &PrefabCache::Arrange, "Destroys parked instances until no stack holds more than maxCount.",
              Script::Params{"maxCount"})
      .Method("Clear", &PrefabCache::Clear, "Destroys every parked instance and forgets the registrations.");
}

}  // namespace coil::Lua
