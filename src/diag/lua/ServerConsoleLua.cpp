/*
 * Exposes the component type to scripts with nothing beyond what it inherits from Component.
 */
#include "bind/Bind.h"
#include "diag/ServerConsole.h"
#include "diag/lua/DiagBindings.h"

namespace coil::Lua {

void BindServerConsole(Script::Binder& b) {
  b.Class<Halden::ServerConsole>("ServerConsole", "Marks a scene's server console node; no behaviour.")
      .Base<Component>();
}

}  // namespace coil::Lua
