/*
 * Forwards the caller's Binder to the one UI binding.
 */
#include "ui/lua/UiBindings.h"

namespace coil::Lua {

void BindUi(Script::Binder& b) { BindGameObjectExt(b); }

}  // namespace coil::Lua
