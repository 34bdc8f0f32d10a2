/*
 * Exposes the standard-output printer to scripts as a static function, bound directly, so its
 * component argument stays in the script signature although it is unused.
 */
#include "bind/Bind.h"
#include "diag/ExtendDebugClass.h"
#include "diag/lua/DiagBindings.h"
#include "engine/Component.h"

namespace coil::Lua {

void BindExtendDebugClass(Script::Binder& b) {
  b.Class<Halden::ExtendDebugClass>("Halden.ExtendDebugClass", "Writes lines past the engine log.")
      .Static("ConsolePrint", &Halden::ExtendDebugClass::ConsolePrint,
              "Writes message as a line to the standard output; component is not used.",
              Script::Params{"component", "message"});
}

}  // namespace coil::Lua
