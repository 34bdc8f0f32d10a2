#include "res/lua/ResBindings.h"

namespace coil::Lua {

void BindRes(Script::Binder& b) {
  BindResManager(b);
  BindZipUtility(b);
  BindCrypto(b);
  BindCommon(b);
}

}  // namespace coil::Lua
