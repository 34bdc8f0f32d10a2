/*
 * Registers the scripts' standard library by calling each class's binder, base object first.
 */
#include "script/lua/StdlibBindings.h"

namespace coil::Lua {

void BindStdlib(Script::Binder& b) {
  BindObject(b);
  BindConvert(b);
  BindDateTime(b);
  BindUri(b);
  BindRegex(b);
  BindMemoryStream(b);
  BindDataFolder(b);
  BindGc(b);
  BindIntList(b);
  BindPoolManager(b);
}

}  // namespace coil::Lua
