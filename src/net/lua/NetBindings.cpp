#include "net/lua/NetBindings.h"

namespace coil::Zephly::Lua {

void BindNet(Script::Binder& b) {
  BindTcp(b);
  BindHttp(b);
  BindNetManagerZephlyCS(b);
  BindNetWebSocket(b);
}

}  // namespace coil::Zephly::Lua
