/*
 * Supplies the parts of script listeners that need no template: error translation, identities and
 * JSON arguments. Identities compare addresses, scoped by environment, so equal-looking but
 * separate functions or tables are different listeners.
 */
#include "events/lua/ScriptListener.h"

#include <cstdint>

#include "engine/Node.h"
#include "bind/Context.h"
#include "events/TracedError.h"
#include "events/lua/ScriptValues.h"

namespace coil::Lua {

void ScriptListener::Rethrow(const Script::ScriptCallError& error) {
  throw TracedError(error.what(), error.Traceback());
}

ListenerId ScriptListenerId(const Script::FunctionIdentity& identity) {
  return ListenerId{ListenerTarget::InScope(identity.environment, identity.target),
                    reinterpret_cast<std::uintptr_t>(identity.function)};
}

// The scope is the environment's token; removal by target relies on this matching the target that
// ScriptListenerId builds.
ListenerTarget ScriptListenerTarget(lua_State* L, int index) {
  return ListenerTarget::InScope(Script::Context::Of(L).Token().get(), lua_topointer(L, index));
}

}  // namespace coil::Lua

namespace coil::Script {

// A null JSON pointer reaches the script as nil, not as an empty table.
void Convert<Lua::ScriptListener::JsonArgument>::Push(lua_State* L, const Holder& value) {
  if (value.object) {
    Lua::PushJsonObject(L, *value.object);
  } else {
    lua_pushnil(L);
  }
}

}  // namespace coil::Script
