/*
 * Lets scripts create a dictionary and read or write it by key. Each method resolves self at stack
 * index 1, then converts the key at index 2, which errors report as argument 1; Set also converts
 * the value at index 3.
 */
#include <memory>

#include "bind/Bind.h"
#include "events/EventParams.h"
#include "events/lua/EventsBindings.h"
#include "events/lua/ScriptValues.h"
#include "events/lua/SelfArgument.h"

namespace coil::Lua {
namespace {

int Get(lua_State* L) {
  static const Script::Site site{"EventParams", "Get"};
  return Script::GuardedCall(L, site, [L] {
    const EventParams& params = SelfArgument<EventParams>(L, site);
    PushValue(L, params[ToKey(L, 2, site, 1)]);
    return 1;
  });
}

int Set(lua_State* L) {
  static const Script::Site site{"EventParams", "Set"};
  return Script::GuardedCall(L, site, [L] {
    EventParams& params = SelfArgument<EventParams>(L, site);
    if (lua_gettop(L) > 3) Script::ThrowSiteError(site, "takes (key, value), got " + Script::TypeListAt(L, 2));
    // Hold keeps a reference to a table, so changes the script makes to it after Set show up in a
    // later Get.
    params.Set(ToKey(L, 2, site, 1), ToValue(L, 3, TableMode::Hold, site, 2));
    return 0;
  });
}

}  // namespace

void BindEventParams(Script::Binder& b) {
  b.Class<EventParams>("EventParams", "Event arguments by key: a dictionary that listeners share.")
      .Constructor([] { return std::make_shared<EventParams>(); }, "An empty dictionary.")
      .RawMethod("Get", &Get, "(key) -> any", "The value under key (a boolean, number or string); nil when none.")
      .RawMethod("Set", &Set, "(key, value)",
                 "Sets or replaces the value under key; tables, functions and other objects are kept as they are.");
}

}  // namespace coil::Lua
