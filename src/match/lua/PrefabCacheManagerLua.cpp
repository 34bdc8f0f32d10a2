/*
 * Exposes the component that hands out template pools by name and is itself reached through
 * GetInstance.
 */
#include "bind/Bind.h"
#include "match/PrefabCacheManager.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindPrefabCacheManager(Script::Binder& b) {
  using Snake::PrefabCacheManager;
  // Get makes a missing pool, so a misspelt name yields a new, empty pool instead of nil. After
  // Clear the templates need Reg again, since the pools forget them.
  b.Class<PrefabCacheManager>("Snake.PrefabCacheManager",
                              "The named template pools (\"Snake\", \"Common\", \"Food\", \"Item\") on "
                              "\"RUV/PrefabCacheManager\".")
      .Base<Component>()
      .Static("GetInstance", &PrefabCacheManager::GetInstance, "The manager, made on first use under \"RUV\".")
      .Method("Get", &PrefabCacheManager::Get, "The pool of that name, made with a new holder when missing.",
              Script::Params{"name"})
      .Method("Clear", &PrefabCacheManager::Clear, "Clears every pool; the pools and their holders stay.");
}

}  // namespace coil::Lua
