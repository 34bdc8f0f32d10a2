#pragma once

#include "bind/Lua.h"
#include "events/Value.h"

namespace coil::Lua {

// Message values as script values: nil, booleans, integers, numbers and
// strings cross as themselves; tables, functions and handles are held as
// they are (the same table comes back); arrays from native code become new
// sequence tables, and native objects of bound classes handles.
Value ToMessageValue(lua_State* L, int index);
// Pushes exactly one value; throws Script::ScriptError for arrays nested too deep.
void PushMessageValue(lua_State* L, const Value& value);

}  // namespace coil::Lua
