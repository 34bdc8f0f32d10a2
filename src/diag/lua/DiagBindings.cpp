/*
 * Registers the diagnostics classes with the script binder, one function each.
 */
#include "diag/lua/DiagBindings.h"

namespace coil::Lua {

void BindDiag(Script::Binder& b) {
  BindLog(b);
  BindExtendDebugClass(b);
  BindConsole(b);
  BindShowFPS(b);
  BindServerConsole(b);
}

}  // namespace coil::Lua
