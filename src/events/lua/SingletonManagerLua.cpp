/*
 * Binds a single static function and no constructor, so scripts call it on the class itself and
 * need no instance.
 */
#include "bind/Bind.h"
#include "events/SingletonManager.h"
#include "events/lua/EventsBindings.h"

namespace coil::Lua {

void BindSingletonManager(Script::Binder& b) {
  b.Class<SingletonManager>("SingletonManager", "The destroy callbacks of the single-instance managers.")
      .Static("DestroyAllSingleton", &SingletonManager::DestroyAllSingleton,
              "Drops every registered singleton, in registration order.");
}

}  // namespace coil::Lua
