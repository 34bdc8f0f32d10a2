/*
 * Registers the resource layer's bindings by running its three binders.
 */
#include "res/lua/ResBindings.h"

namespace coil::Lua {

void BindRes(Script::Binder& b) {
  BindResManager(b);
  BindZipUtility(b);
  BindCommon(b);
}

}  // namespace coil::Lua
