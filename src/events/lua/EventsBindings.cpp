/*
 * Registers the whole events subsystem by passing one binder to four functions.
 */
#include "events/lua/EventsBindings.h"

namespace coil::Lua {

void BindEvents(Script::Binder& b) {
  BindNotificationManager(b);
  BindSingletonManager(b);
  BindEventParams(b);
  BindEventCenter(b);
}

}  // namespace coil::Lua
