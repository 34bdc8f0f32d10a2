#include "net/lua/NetBindings.h"

namespace coil::Zephly::Lua {

void BindNet(Script::Binder& b) {
  BindTcp(b);
  BindHttp(b);
  BindNetManagerZephlyCS(b);
  BindNetWebSocket(b);
  BindNetManagerCS(b);
}

}  // namespace coil::Zephly::Lua
