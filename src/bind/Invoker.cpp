/*
 * Builds the site-prefixed text of a native exception and pushes it for Lua.
 */
#include "bind/Invoker.h"

namespace coil::Script {

void PushNativeError(lua_State* L, const Site& site, const char* what) {
  std::string message = NativeErrorText(site, what);
  lua_pushlstring(L, message.data(), message.size());
}

}  // namespace coil::Script
