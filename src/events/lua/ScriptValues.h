#pragma once

#include "bind/Bind.h"
#include "events/JsonObject.h"
#include "events/Value.h"

namespace coil::Lua {

// What a script table becomes in a Value: a copy as a JSON object or array
// (event arguments, which native listeners read), or the table itself, held by
// reference (EventParams entries, which scripts read back).
enum class TableMode { Copy, Hold };

// The script value at `index` as a Value. nil, booleans, integers, floats and
// strings map to their kinds; EventParams objects and scene nodes to objects.
// With TableMode::Copy a table with the keys 1..n is an array, any other a
// JSON object (string keys only); functions and other userdata are errors.
// With TableMode::Hold tables, functions and other userdata are held as they
// are. Errors are ScriptErrors naming argument `position` of `site`.
Value ToValue(lua_State* L, int index, TableMode mode, const Script::Site& site, int position);

// A dictionary key: a boolean, a number or a string. Floats with an integral
// value become integers, as they do as keys of Lua tables.
Value ToKey(lua_State* L, int index, const Script::Site& site, int position);

// Pushes one script value for v: arrays and JSON objects as new tables,
// EventParams and scene nodes as their handles, held script values as
// themselves (nil once their environment is gone). Throws std::runtime_error
// for objects of other types.
void PushValue(lua_State* L, const Value& value);
void PushJsonObject(lua_State* L, const JsonObject& object);

}  // namespace coil::Lua
