/*
 * Converts values between Lua and the native Value type, in both directions. Going in, ToValue
 * tries scalars first, then bound objects, and last either copies a table recursively or holds the
 * script value by reference, as the mode says. Going out, Push takes the same cases in turn and
 * calls itself for the elements of arrays and JSON objects. Both recursions count their depth and
 * reserve Lua stack space at each level, so nesting ends in an error instead of overrunning the
 * stack.
 */
#include "events/lua/ScriptValues.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/Handle.h"
#include "engine/Node.h"
#include "events/EventParams.h"
#include "events/lua/ScalarValues.h"

namespace coil::Lua {
namespace {

// Deeper tables are refused, which also stops a table that contains itself.
constexpr int kMaxDepth = 200;

using Script::ArgRef;

// The outermost table has depth 0, so depth 200 still passes and 201 is refused. The three slots
// cover the key and value that a table walk keeps on the stack while it goes deeper.
void CheckDepth(lua_State* L, int index, const ArgRef& ref, int depth) {
  if (depth > kMaxDepth) ThrowArgError(L, index, ref, "tables nested at most 200 deep", "a deeper one");
  if (!lua_checkstack(L, 3)) ThrowArgError(L, index, ref, "a table the Lua stack can hold", "a deeper one");
}

bool IsBoundObject(lua_State* L, int index, const Script::ClassInfo* cls) {
  return cls && Script::IsObjectOf(L, index, *cls);
}

// EventParams objects and scene nodes travel as themselves; false for other values.
bool ToObject(lua_State* L, int index, const ArgRef& ref, Value& value) {
  const Script::Context& context = Script::Context::Of(L);
  if (IsBoundObject(L, index, context.Find<EventParams>())) {
    value = Value::FromObject(Script::Convert<std::shared_ptr<EventParams>>::Get(L, index, ref));
    return true;
  }
  if (IsBoundObject(L, index, context.Find<Node>())) {
    auto* node = static_cast<Node*>(Script::CheckObject(L, index, *context.Find<Node>(), ref, false));
    // Stored as a Handle<Node>, the type PushObject looks for on the way back.
    value = Value::FromObject(std::make_shared<Handle<Node>>(node));
    return true;
  }
  return false;
}

std::string TypeName(const std::type_index& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangled name is allocated with malloc and is null on failure, which free accepts.
  std::free(demangled);
  return name;
}

Value Held(lua_State* L, int index) { return Value::FromObject(std::make_shared<Script::LuaRef>(L, index)); }

Value Copy(lua_State* L, int index, const ArgRef& ref, int depth);

// Keys exactly 1..n, n >= 1: n distinct positive integers, the largest n.
bool IsSequence(lua_State* L, int index) {
  // Keys 1, 2, 3 give count 3 and largest 3, a sequence. Keys 1 and 3 give count 2 and largest 3,
  // so CopyTable goes on to its string-key loop and refuses them. An empty table is no sequence
  // and becomes an empty JSON object.
  lua_Integer count = 0;
  lua_Integer largest = 0;
  bool sequence = true;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    ++count;
    lua_pop(L, 1);
    // The walk runs to its end even when the answer is known, because lua_next then removes the
    // last key; leaving early would keep it on the stack.
    if (!sequence) continue;
    if (!lua_isinteger(L, -1) || lua_tointeger(L, -1) < 1) {
      sequence = false;
    } else if (lua_tointeger(L, -1) > largest) {
      largest = lua_tointeger(L, -1);
    }
  }
  return sequence && count > 0 && largest == count;
}

Value CopyTable(lua_State* L, int index, const ArgRef& ref, int depth) {
  CheckDepth(L, index, ref, depth);
  if (IsSequence(L, index)) {
    // With keys exactly 1..n the raw length can only be n, and no metamethod is run.
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, index));
    ValueArray values;
    values.reserve(static_cast<std::size_t>(length));
    for (lua_Integer i = 1; i <= length; ++i) {
      lua_rawgeti(L, index, i);
      values.push_back(Copy(L, lua_gettop(L), ref.Index(i), depth + 1));
      lua_pop(L, 1);
    }
    return Value(std::move(values));
  }
  auto object = std::make_shared<JsonObject>();
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    const int key = lua_gettop(L) - 1;
    // This test must come before lua_tostring, which would turn a number key into a string in
    // place and confuse lua_next.
    if (lua_type(L, key) != LUA_TSTRING) {
      ThrowArgError(L, key, ref, "a string key", std::string(luaL_typename(L, key)) + " key");
    }
    ArgRef element = ref.KeyAt(key);
    (*object)[lua_tostring(L, key)] = Copy(L, lua_gettop(L), element, depth + 1);
    lua_pop(L, 1);
  }
  return Value::FromObject(std::move(object));
}

Value Copy(lua_State* L, int index, const ArgRef& ref, int depth) {
  if (std::optional<Value> scalar = ToScalarValue(L, index)) return std::move(*scalar);
  Value value;
  if (ToObject(L, index, ref, value)) return value;
  if (lua_type(L, index) == LUA_TTABLE) return CopyTable(L, index, ref, depth);
  ThrowArgError(L, index, ref, "nil, a boolean, number, string, table, EventParams or Node");
}

void Push(lua_State* L, const Value& value, int depth);

// Makes no stack check of its own: callers reserve the three slots for the table, a key and a
// value.
void PushObjectTable(lua_State* L, const JsonObject& object, int depth) {
  lua_createtable(L, 0, static_cast<int>(object.size()));
  for (const auto& [key, entry] : object) {
    lua_pushlstring(L, key.data(), key.size());
    Push(L, entry, depth + 1);
    lua_rawset(L, -3);
  }
}

// Both object and value describe the same thing; object only supplies the type name for the error.
void PushObject(lua_State* L, const coil::ObjectRef& object, const Value& value, int depth) {
  if (auto params = value.AsObject<EventParams>()) {
    Script::Convert<std::shared_ptr<EventParams>>::Push(L, params);
  } else if (auto json = value.AsObject<JsonObject>()) {
    PushObjectTable(L, *json, depth);
  } else if (auto node = value.AsObject<Handle<Node>>()) {
    Script::PushObject(L, node->Get());
  } else if (auto held = value.AsObject<Script::LuaRef>()) {
    held->Push(L);
  } else {
    throw std::runtime_error("a " + TypeName(object.type) + " object cannot cross to scripts");
  }
}

void Push(lua_State* L, const Value& value, int depth) {
  if (depth > kMaxDepth) throw std::runtime_error("values nested deeper than 200 levels cannot cross to scripts");
  if (!lua_checkstack(L, 3)) throw std::runtime_error("the Lua stack is exhausted");
  if (PushScalarValue(L, value)) return;
  if (const ValueArray* values = value.Get<ValueArray>()) {
    PushSequence(L, *values, [&](const Value& element) { Push(L, element, depth + 1); });
    return;
  }
  // Scalars and arrays have returned by now, so the kind is Object and the pointer is not null.
  PushObject(L, *value.Get<coil::ObjectRef>(), value, depth);
}

}  // namespace

Value ToValue(lua_State* L, int index, TableMode mode, const Script::Site& site, int position) {
  // The conversions push values while they still read this one, so the index must not depend on
  // the stack top.
  index = lua_absindex(L, index);
  const ArgRef ref{&site, position};
  if (mode == TableMode::Copy) return Copy(L, index, ref, 0);
  if (std::optional<Value> scalar = ToScalarValue(L, index)) return std::move(*scalar);
  Value value;
  if (ToObject(L, index, ref, value)) return value;
  return Held(L, index);
}

Value ToKey(lua_State* L, int index, const Script::Site& site, int position) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
    case LUA_TSTRING:
      break;
    case LUA_TNUMBER: {
      const lua_Number number = lua_tonumber(L, index);
      lua_Integer integer = 0;
      // 2.0 becomes the integer 2, while 2.5 stays a float. Infinity equals its own floor but
      // fails the range test of lua_numbertointeger, so it stays a float too, as does 1e300.
      if (!lua_isinteger(L, index) && std::floor(number) == number && lua_numbertointeger(number, &integer)) {
        return Value(static_cast<std::int64_t>(integer));
      }
      break;
    }
    default:
      ThrowArgError(L, index, ArgRef{&site, position}, "a boolean, number or string key");
  }
  // Only booleans, numbers and strings get here, so the optional holds a value.
  return *ToScalarValue(L, index);
}

void PushValue(lua_State* L, const Value& value) { Push(L, value, 0); }

void PushJsonObject(lua_State* L, const JsonObject& object) {
  // PushObjectTable relies on this reservation, which Push makes for nested objects.
  if (!lua_checkstack(L, 3)) throw std::runtime_error("the Lua stack is exhausted");
  PushObjectTable(L, object, 0);
}

}  // namespace coil::Lua
