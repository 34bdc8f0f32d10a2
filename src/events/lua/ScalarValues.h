#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bind/Lua.h"
#include "events/Value.h"

namespace coil::Lua {

// What message values and event values convert alike: nil (or no value),
// booleans, integers, floats and strings cross as themselves, and arrays
// become new sequence tables. Tables, functions, userdata and objects are
// each conversion's own.

// The script value at index as a Value, or nothing when it is not a scalar.
inline std::optional<Value> ToScalarValue(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return Value();
    case LUA_TBOOLEAN:
      return Value(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) return Value(static_cast<std::int64_t>(lua_tointeger(L, index)));
      return Value(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      return Value(std::string(text, length));
    }
    default:
      return std::nullopt;
  }
}

// Pushes value when it is none, a bool, an integer, a number or a string;
// false, with nothing pushed, for arrays and objects.
inline bool PushScalarValue(lua_State* L, const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::None:
      lua_pushnil(L);
      return true;
    case Value::Kind::Bool:
      lua_pushboolean(L, *value.Get<bool>());
      return true;
    case Value::Kind::Integer:
      lua_pushinteger(L, static_cast<lua_Integer>(*value.Get<std::int64_t>()));
      return true;
    case Value::Kind::Number:
      lua_pushnumber(L, static_cast<lua_Number>(*value.Get<double>()));
      return true;
    case Value::Kind::String: {
      const std::string& text = *value.Get<std::string>();
      lua_pushlstring(L, text.data(), text.size());
      return true;
    }
    case Value::Kind::Array:
    case Value::Kind::Object:
      return false;
  }
  return false;
}

// Pushes values as a new sequence table; pushElement(element) pushes each one.
template <class PushElement>
void PushSequence(lua_State* L, const ValueArray& values, PushElement&& pushElement) {
  lua_createtable(L, static_cast<int>(values.size()), 0);
  lua_Integer i = 0;
  for (const Value& element : values) {
    pushElement(element);
    lua_rawseti(L, -2, ++i);
  }
}

}  // namespace coil::Lua
