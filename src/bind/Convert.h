#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "bind/Context.h"
#include "bind/Lua.h"
#include "bind/ScriptError.h"

namespace coil::Script {

// Convert<T> moves one C++ type across the boundary. Every specialisation has:
//   Describe(context)  the type as scripts see it ("number", "Snake.SnakeCS")
//   Is(L, index)       whether the value fits, for choosing an overload
//   Get(L, index, ref) the value as a Holder the parameter binds to; raises a
//                      ScriptError naming the argument when it does not fit
//   Push(L, value)     pushes exactly one value
//   kNullable          whether nil (or an omitted trailing argument) is accepted
// The primary template, for bound classes, is in ConvertClass.h.
template <class T>
struct Convert;

std::string DescribeNumber(lua_State* L, int index);

template <>
struct Convert<bool> {
  using Holder = bool;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "boolean"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }
  static bool Get(lua_State* L, int index, const ArgRef& ref) {
    if (lua_type(L, index) != LUA_TBOOLEAN) ThrowArgError(L, index, ref, "boolean");
    return lua_toboolean(L, index) != 0;
  }
  static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
};

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
bool FitsInteger(lua_Integer value) {
  if constexpr (sizeof(T) >= sizeof(lua_Integer)) {
    return true;  // 64-bit types take every Lua integer; unsigned ones by their bits
  } else {
    return value >= static_cast<lua_Integer>(std::numeric_limits<T>::min()) &&
           value <= static_cast<lua_Integer>(std::numeric_limits<T>::max());
  }
}

template <class T>
  requires kIsInteger<T>
struct Convert<T> {
  using Holder = T;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "integer"; }
  static bool Is(lua_State* L, int index) {
    int isInteger = 0;
    lua_Integer value = lua_tointegerx(L, index, &isInteger);
    return lua_type(L, index) == LUA_TNUMBER && isInteger && FitsInteger<T>(value);
  }
  static T Get(lua_State* L, int index, const ArgRef& ref) {
    if (lua_type(L, index) != LUA_TNUMBER) ThrowArgError(L, index, ref, "number");
    int isInteger = 0;
    lua_Integer value = lua_tointegerx(L, index, &isInteger);
    if (!isInteger) ThrowArgError(L, index, ref, "integer", DescribeNumber(L, index));
    if (!FitsInteger<T>(value)) {
      ThrowArgError(L, index, ref, RangeText(), std::to_string(value) + " (out of range)");
    }
    return static_cast<T>(value);
  }
  static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }

private:
  static std::string RangeText() {
    return "integer in " + std::to_string(std::numeric_limits<T>::min()) + ".." +
           std::to_string(std::numeric_limits<T>::max());
  }
};

template <std::floating_point T>
struct Convert<T> {
  using Holder = T;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "number"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
  static T Get(lua_State* L, int index, const ArgRef& ref) {
    if (lua_type(L, index) != LUA_TNUMBER) ThrowArgError(L, index, ref, "number");
    return static_cast<T>(lua_tonumber(L, index));
  }
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

// Enumerations cross as their integer values.
template <class E>
  requires std::is_enum_v<E>
struct Convert<E> {
  using Holder = E;
  using Underlying = std::underlying_type_t<E>;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context& context) {
    ClassInfo* info = context.Find<E>();
    return info ? info->name : "integer";
  }
  static bool Is(lua_State* L, int index) { return Convert<Underlying>::Is(L, index); }
  static E Get(lua_State* L, int index, const ArgRef& ref) {
    return static_cast<E>(Convert<Underlying>::Get(L, index, ref));
  }
  static void Push(lua_State* L, E value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
};

inline std::string_view CheckString(lua_State* L, int index, const ArgRef& ref) {
  if (lua_type(L, index) != LUA_TSTRING) ThrowArgError(L, index, ref, "string");
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return {text, length};
}

template <>
struct Convert<std::string> {
  using Holder = std::string;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "string"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
  static std::string Get(lua_State* L, int index, const ArgRef& ref) { return std::string(CheckString(L, index, ref)); }
  static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
};

// Views into argument strings stay valid for the call: the arguments stay on the stack.
template <>
struct Convert<std::string_view> {
  using Holder = std::string_view;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "string"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
  static std::string_view Get(lua_State* L, int index, const ArgRef& ref) { return CheckString(L, index, ref); }
  static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
};

template <>
struct Convert<const char*> {
  using Holder = const char*;
  static constexpr bool kNullable = true;
  static std::string Describe(const Context&) { return "string"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING || lua_isnoneornil(L, index); }
  static const char* Get(lua_State* L, int index, const ArgRef& ref) {
    if (lua_isnoneornil(L, index)) return nullptr;
    return CheckString(L, index, ref).data();
  }
  static void Push(lua_State* L, const char* value) {
    if (value) {
      lua_pushstring(L, value);
    } else {
      lua_pushnil(L);
    }
  }
};

// Byte arrays cross as Lua strings.
template <>
struct Convert<std::vector<std::uint8_t>> {
  using Holder = std::vector<std::uint8_t>;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "bytes"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    std::string_view bytes = CheckString(L, index, ref);
    return Holder(bytes.begin(), bytes.end());
  }
  static void Push(lua_State* L, const Holder& value) {
    lua_pushlstring(L, reinterpret_cast<const char*>(value.data()), value.size());
  }
};

template <>
struct Convert<std::span<const std::uint8_t>> {
  using Holder = std::span<const std::uint8_t>;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context&) { return "bytes"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    std::string_view bytes = CheckString(L, index, ref);
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  }
  static void Push(lua_State* L, Holder value) {
    lua_pushlstring(L, reinterpret_cast<const char*>(value.data()), value.size());
  }
};

template <>
struct Convert<std::span<std::uint8_t>> : Convert<std::span<const std::uint8_t>> {
  static void Push(lua_State* L, std::span<std::uint8_t> value) {
    lua_pushlstring(L, reinterpret_cast<const char*>(value.data()), value.size());
  }
};

// None crosses as nil.
template <class T>
struct Convert<std::optional<T>> {
  using Holder = std::optional<T>;
  static constexpr bool kNullable = true;
  static std::string Describe(const Context& context) { return Convert<T>::Describe(context) + "?"; }
  static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || Convert<T>::Is(L, index); }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    if (lua_isnoneornil(L, index)) return std::nullopt;
    return Holder(std::in_place, Convert<T>::Get(L, index, ref));
  }
  static void Push(lua_State* L, const std::optional<T>& value) {
    if (value) {
      Convert<T>::Push(L, *value);
    } else {
      lua_pushnil(L);
    }
  }
};

// Sequences cross as tables 1..n.
template <class T>
struct Convert<std::vector<T>> {
  static_assert(!std::is_same_v<T, std::string_view>, "string views into table elements would dangle");
  using Holder = std::vector<T>;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context& context) { return Convert<T>::Describe(context) + "[]"; }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    index = lua_absindex(L, index);
    if (lua_type(L, index) != LUA_TTABLE) ThrowArgError(L, index, ref, "table");
    lua_Integer length = static_cast<lua_Integer>(lua_rawlen(L, index));
    Holder values;
    values.reserve(static_cast<std::size_t>(length));
    luaL_checkstack(L, 2, "sequence conversion");
    for (lua_Integer i = 1; i <= length; ++i) {
      lua_rawgeti(L, index, i);
      values.push_back(static_cast<T>(Convert<T>::Get(L, -1, ref.Index(i))));
      lua_pop(L, 1);
    }
    return values;
  }
  static void Push(lua_State* L, const std::vector<T>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    lua_Integer i = 0;
    for (const T& value : values) {
      Convert<T>::Push(L, value);
      lua_rawseti(L, -2, ++i);
    }
  }
};

// Maps cross as tables keyed by their keys.
template <class Map>
struct ConvertMap {
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;
  using Holder = Map;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context& context) {
    return "{[" + Convert<Key>::Describe(context) + "]: " + Convert<Value>::Describe(context) + "}";
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    index = lua_absindex(L, index);
    if (lua_type(L, index) != LUA_TTABLE) ThrowArgError(L, index, ref, "table");
    Holder values;
    luaL_checkstack(L, 3, "map conversion");
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
      ArgRef element = ref.KeyAt(lua_absindex(L, -2));
      Key key = static_cast<Key>(Convert<Key>::Get(L, -2, element));
      values[std::move(key)] = static_cast<Value>(Convert<Value>::Get(L, -1, element));
      lua_pop(L, 1);
    }
    return values;
  }
  static void Push(lua_State* L, const Map& values) {
    lua_createtable(L, 0, static_cast<int>(values.size()));
    for (const auto& [key, value] : values) {
      Convert<Key>::Push(L, key);
      Convert<Value>::Push(L, value);
      lua_rawset(L, -3);
    }
  }

};

template <class K, class V>
struct Convert<std::map<K, V>> : ConvertMap<std::map<K, V>> {};
template <class K, class V>
struct Convert<std::unordered_map<K, V>> : ConvertMap<std::unordered_map<K, V>> {};

}  // namespace coil::Script
