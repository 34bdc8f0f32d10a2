#include "events/lua/MessageValueLua.h"

#include <memory>
#include <typeindex>

#include "script/bind/Bind.h"

namespace coil::Lua {
namespace {

constexpr int kMaxDepth = 64;

void PushObject(lua_State* L, const ObjectRef& object) {
  if (object.type == typeid(Script::LuaRef)) {
    static_cast<const Script::LuaRef*>(object.pointer.get())->Push(L);
    return;
  }
  for (const auto& cls : Script::Context::Of(L).Classes()) {
    if (cls->type != nullptr && cls->kind == Script::ClassKind::Reference &&
        std::type_index(*cls->type) == object.type) {
      Script::PushShared<void>(L, *cls, object.pointer);
      return;
    }
  }
  lua_pushnil(L);
}

void Push(lua_State* L, const Value& value, int depth) {
  if (depth > kMaxDepth || !lua_checkstack(L, 3)) throw Script::ScriptError("message value nested too deep");
  switch (value.GetKind()) {
    case Value::Kind::None:
      lua_pushnil(L);
      return;
    case Value::Kind::Bool:
      lua_pushboolean(L, *value.Get<bool>());
      return;
    case Value::Kind::Integer:
      lua_pushinteger(L, static_cast<lua_Integer>(*value.Get<std::int64_t>()));
      return;
    case Value::Kind::Number:
      lua_pushnumber(L, static_cast<lua_Number>(*value.Get<double>()));
      return;
    case Value::Kind::String: {
      const std::string& text = *value.Get<std::string>();
      lua_pushlstring(L, text.data(), text.size());
      return;
    }
    case Value::Kind::Array: {
      const ValueArray& values = *value.Get<ValueArray>();
      lua_createtable(L, static_cast<int>(values.size()), 0);
      lua_Integer i = 0;
      for (const Value& element : values) {
        Push(L, element, depth + 1);
        lua_rawseti(L, -2, ++i);
      }
      return;
    }
    case Value::Kind::Object:
      PushObject(L, *value.Get<ObjectRef>());
      return;
  }
  lua_pushnil(L);
}

}  // namespace

Value ToMessageValue(lua_State* L, int index) {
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
      return Value::FromObject(std::make_shared<Script::LuaRef>(L, index));
  }
}

void PushMessageValue(lua_State* L, const Value& value) { Push(L, value, 0); }

}  // namespace coil::Lua
