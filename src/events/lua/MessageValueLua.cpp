/*
 * Converts between script values and message values: scalars by copy, other script values as a
 * held reference that comes back as the same object. Arrays are pushed recursively.
 */
#include "events/lua/MessageValueLua.h"

#include <memory>
#include <optional>
#include <typeindex>

#include "bind/Bind.h"
#include "events/lua/ScalarValues.h"

namespace coil::Lua {
namespace {

constexpr int kMaxDepth = 64;

void PushObject(lua_State* L, const ObjectRef& object) {
  if (object.type == typeid(Script::LuaRef)) {
    static_cast<const Script::LuaRef*>(object.pointer.get())->Push(L);
    return;
  }
  for (const auto& cls : Script::Context::Of(L).Classes()) {
    // Only the exact stored type matches, not a bound base class; without a match the script gets
    // nil.
    if (cls->type != nullptr && cls->kind == Script::ClassKind::Reference &&
        std::type_index(*cls->type) == object.type) {
      Script::PushShared<void>(L, *cls, object.pointer);
      return;
    }
  }
  lua_pushnil(L);
}

void Push(lua_State* L, const Value& value, int depth) {
  // The outermost value has depth 0, so depth 64 still passes and 65 throws. Each open level
  // leaves its table on the stack, hence the stack check.
  if (depth > kMaxDepth || !lua_checkstack(L, 3)) throw Script::ScriptError("message value nested too deep");
  if (PushScalarValue(L, value)) return;
  if (const ValueArray* values = value.Get<ValueArray>()) {
    PushSequence(L, *values, [&](const Value& element) { Push(L, element, depth + 1); });
    return;
  }
  // Past the scalar and array cases only an object remains, so the pointer is not null.
  PushObject(L, *value.Get<ObjectRef>());
}

}  // namespace

Value ToMessageValue(lua_State* L, int index) {
  if (std::optional<Value> scalar = ToScalarValue(L, index)) return std::move(*scalar);
  return Value::FromObject(std::make_shared<Script::LuaRef>(L, index));
}

void PushMessageValue(lua_State* L, const Value& value) { Push(L, value, 0); }

}  // namespace coil::Lua
