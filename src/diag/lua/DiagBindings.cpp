/*
 * Runs the log bindings, then the console bindings, on one binder.
 */
#include "diag/lua/DiagBindings.h"

namespace coil::Lua {

void BindDiag(Script::Binder& b) {
  BindLog(b);
  BindConsole(b);
}

}  // namespace coil::Lua
