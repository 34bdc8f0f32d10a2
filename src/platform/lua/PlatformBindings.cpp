#include "platform/lua/PlatformBindings.h"

namespace coil::Lua {

void BindPlatform(Script::Binder& b) {
  BindBasePlatform(b);
  BindResponse(b);
  BindPlatformManager(b);
}

}  // namespace coil::Lua
