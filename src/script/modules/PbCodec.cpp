/*
 * Converts between Lua tables and Protocol Buffers messages through reflection, so no generated
 * message classes are needed. On the way in, FillMessage walks a table, StoreField splits it into
 * singular, repeated and map fields, and StoreValue checks and stores one value, coming back to
 * FillMessage for nested messages. On the way out, PushMessage and PushValue recurse in the same
 * manner. Both directions work on the Lua stack and throw PbError on failure, which can leave
 * values on that stack, so the caller must reset its top.
 */
#include "script/modules/PbCodec.h"

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

namespace coil::Script {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Messages nest no deeper than the library parses (its default recursion limit).
constexpr int kMaxDepth = 100;

// Shows the value of a float, not just its type, because 3.5 in an integer field would otherwise
// read "expected integer, got number". With this it ends in "got number 3.5".
std::string Got(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNUMBER && !lua_isinteger(L, index)) {
    char text[64];
    std::snprintf(text, sizeof text, "number %.14g", static_cast<double>(lua_tonumber(L, index)));
    return text;
  }
  return luaL_typename(L, index);
}

[[noreturn]] void Expected(lua_State* L, int index, const std::string& path, const char* expected) {
  throw PbError(path + ": expected " + expected + ", got " + Got(L, index));
}

// Accepts floats with an integral value, so 3.0 is stored as 3 while 3.5 throws. The type test
// comes first because lua_tointegerx would also convert a numeric string such as "12", which is
// refused here.
lua_Integer CheckInteger(lua_State* L, int index, const std::string& path, lua_Integer low, lua_Integer high,
                         const char* type) {
  if (lua_type(L, index) != LUA_TNUMBER) Expected(L, index, path, "number");
  int isInteger = 0;
  lua_Integer value = lua_tointegerx(L, index, &isInteger);
  if (!isInteger) Expected(L, index, path, "integer");
  if (value < low || value > high) throw PbError(path + ": " + std::to_string(value) + " is out of range for " + type);
  return value;
}

double CheckNumber(lua_State* L, int index, const std::string& path) {
  if (lua_type(L, index) != LUA_TNUMBER) Expected(L, index, path, "number");
  return static_cast<double>(lua_tonumber(L, index));
}

// Copies by length, so zero bytes inside the string survive. Numbers are refused, not converted.
std::string CheckString(lua_State* L, int index, const std::string& path) {
  if (lua_type(L, index) != LUA_TSTRING) Expected(L, index, path, "string");
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return std::string(text, length);
}

// Takes a declared name or a number. Names must match exactly, and numbers must fit 32 bits before
// the cast to int.
int CheckEnum(lua_State* L, int index, const FieldDescriptor* field, const std::string& path) {
  const auto* type = field->enum_type();
  if (lua_type(L, index) == LUA_TSTRING) {
    std::string name = lua_tostring(L, index);
    if (const EnumValueDescriptor* value = type->FindValueByName(name)) return value->number();
    throw PbError(path + ": '" + name + "' is not a value of " + type->full_name());
  }
  if (lua_type(L, index) != LUA_TNUMBER) Expected(L, index, path, "enum name or number");
  constexpr lua_Integer kLow = std::numeric_limits<std::int32_t>::min();
  constexpr lua_Integer kHigh = std::numeric_limits<std::int32_t>::max();
  int number = static_cast<int>(CheckInteger(L, index, path, kLow, kHigh, "an enum"));
  // Enumerations of proto2 files are closed: only declared values exist.
  bool closed = type->file()->syntax() == FileDescriptor::SYNTAX_PROTO2;
  // An undeclared number, say 7 in an enum of 0 to 2, throws for a proto2 enum but passes for an
  // open one.
  if (closed && !type->FindValueByNumber(number)) {
    throw PbError(path + ": " + std::to_string(number) + " is not a value of " + type->full_name());
  }
  return number;
}

void FillMessage(lua_State* L, int index, Message& message, const std::string& path, int depth);

// Stores the value at `index` into `field`: set when singular, added when repeated.
void StoreValue(lua_State* L, int index, Message& message, const FieldDescriptor* field, const std::string& path,
                int depth) {
  const Reflection* r = message.GetReflection();
  // Chooses between Add and Set in the cases below; calling the wrong kind for a field is a usage
  // error in the reflection API.
  bool add = field->is_repeated();
  using Limits32 = std::numeric_limits<std::int32_t>;
  constexpr lua_Integer kMin64 = std::numeric_limits<lua_Integer>::min();
  constexpr lua_Integer kMax64 = std::numeric_limits<lua_Integer>::max();
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      auto v = static_cast<std::int32_t>(CheckInteger(L, index, path, Limits32::min(), Limits32::max(), "int32"));
      add ? r->AddInt32(&message, field, v) : r->SetInt32(&message, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
      auto v = static_cast<std::uint32_t>(
          CheckInteger(L, index, path, 0, std::numeric_limits<std::uint32_t>::max(), "uint32"));
      add ? r->AddUInt32(&message, field, v) : r->SetUInt32(&message, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      // The limits span the whole of lua_Integer, so only the type and integer tests can fail
      // here.
      auto v = static_cast<std::int64_t>(CheckInteger(L, index, path, kMin64, kMax64, "int64"));
      add ? r->AddInt64(&message, field, v) : r->SetInt64(&message, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      // Values from 2^63 up arrive as negative Lua integers: their bits are kept.
      auto v = static_cast<std::uint64_t>(CheckInteger(L, index, path, kMin64, kMax64, "uint64"));
      add ? r->AddUInt64(&message, field, v) : r->SetUInt64(&message, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_DOUBLE: {
      double v = CheckNumber(L, index, path);
      add ? r->AddDouble(&message, field, v) : r->SetDouble(&message, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_FLOAT: {
      auto v = static_cast<float>(CheckNumber(L, index, path));
      add ? r->AddFloat(&message, field, v) : r->SetFloat(&message, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_BOOL: {
      if (lua_type(L, index) != LUA_TBOOLEAN) Expected(L, index, path, "boolean");
      bool v = lua_toboolean(L, index) != 0;
      add ? r->AddBool(&message, field, v) : r->SetBool(&message, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      // Serves both string and bytes fields, which share this C++ type.
      std::string v = CheckString(L, index, path);
      add ? r->AddString(&message, field, std::move(v)) : r->SetString(&message, field, std::move(v));
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      int v = CheckEnum(L, index, field, path);
      add ? r->AddEnumValue(&message, field, v) : r->SetEnumValue(&message, field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      if (!lua_istable(L, index)) Expected(L, index, path, "table");
      // Creates the nested message before its table is read, so an empty table still marks a
      // singular field as present.
      Message* nested = add ? r->AddMessage(&message, field) : r->MutableMessage(&message, field);
      FillMessage(L, index, *nested, path, depth + 1);
      break;
    }
  }
}

// Renders a map key for an error path. lua_tostring is used on real strings only: on a number it
// would change the key in place and confuse the lua_next loop that is still using it.
std::string KeyText(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return lua_tostring(L, index);
  if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
  if (lua_type(L, index) == LUA_TBOOLEAN) return lua_toboolean(L, index) ? "true" : "false";
  return luaL_typename(L, index);
}

// Needs an absolute index, since the loops below push onto the stack while reading the table at
// that index. FillMessage passes lua_gettop for this reason.
void StoreField(lua_State* L, int index, Message& message, const FieldDescriptor* field, const std::string& path,
                int depth) {
  if (!field->is_repeated()) {
    StoreValue(L, index, message, field, path, depth);
    return;
  }
  if (!lua_istable(L, index)) Expected(L, index, path, "table");
  if (field->is_map()) {
    const Descriptor* entryType = field->message_type();
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
      std::string entryPath = path + "[" + KeyText(L, -2) + "]";
      // Reflection presents a map as a repeated field of entry messages, so a pair becomes one new
      // entry with its key and value set as singular fields.
      Message* entry = message.GetReflection()->AddMessage(&message, field);
      // The suffix tells a bad key from a bad value: "pkg.Msg.stats[hp] key" against
      // "pkg.Msg.stats[hp]".
      StoreValue(L, lua_absindex(L, -2), *entry, entryType->map_key(), entryPath + " key", depth);
      StoreValue(L, lua_absindex(L, -1), *entry, entryType->map_value(), entryPath, depth);
      lua_pop(L, 1);
    }
    return;
  }
  // Reads positions 1 to the raw length and nothing else, so named keys beside the elements are
  // not looked at. A nil within that range reaches StoreValue and throws with its position, such
  // as "items[2]".
  lua_Integer length = static_cast<lua_Integer>(lua_rawlen(L, index));
  for (lua_Integer i = 1; i <= length; ++i) {
    lua_rawgeti(L, index, i);
    StoreValue(L, lua_gettop(L), message, field, path + "[" + std::to_string(i) + "]", depth);
    lua_pop(L, 1);
  }
}

void FillMessage(lua_State* L, int index, Message& message, const std::string& path, int depth) {
  // The outermost message has depth 0, so 100 levels below it are accepted and the next one
  // throws. This also stops a table that contains itself when the message type is recursive.
  if (depth > kMaxDepth) throw PbError(path + ": messages nest deeper than " + std::to_string(kMaxDepth));
  // Four slots cover the key and value of this loop plus the key and value, or single element,
  // that StoreField holds at the same time. Nested messages reserve their own.
  if (!lua_checkstack(L, 4)) throw PbError(path + ": the Lua stack is exhausted");
  // A relative index would point elsewhere once the traversal key is pushed.
  index = lua_absindex(L, index);
  const Descriptor* type = message.GetDescriptor();
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    // Must come before lua_tostring, which would turn a numeric key into a string in place and
    // break the traversal.
    if (lua_type(L, -2) != LUA_TSTRING) {
      throw PbError(path + ": field names are strings, got " + std::string(luaL_typename(L, -2)) + " key");
    }
    std::string name = lua_tostring(L, -2);
    const FieldDescriptor* field = type->FindFieldByName(name);
    if (!field) throw PbError(path + ": no field '" + name + "'");
    StoreField(L, lua_gettop(L), message, field, path + "." + name, depth);
    // Drops the value and keeps the key, which the next lua_next call needs.
    lua_pop(L, 1);
  }
}

// Pushes element `i` of a repeated field, or the singular value for i < 0.
void PushValue(lua_State* L, const Message& message, const FieldDescriptor* field, int i) {
  const Reflection* r = message.GetReflection();
  // Map entries and ordinary singular fields are both read with a negative index; elements of
  // repeated fields count from 0.
  bool one = i < 0;
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      lua_pushinteger(L, one ? r->GetInt32(message, field) : r->GetRepeatedInt32(message, field, i));
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      lua_pushinteger(L, one ? r->GetUInt32(message, field) : r->GetRepeatedUInt32(message, field, i));
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      lua_pushinteger(L, one ? r->GetInt64(message, field) : r->GetRepeatedInt64(message, field, i));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      // Keeps the bits, so 2^64 - 1 arrives in Lua as -1, and StoreValue turns -1 back into the
      // same number.
      lua_pushinteger(L, static_cast<lua_Integer>(one ? r->GetUInt64(message, field)
                                                      : r->GetRepeatedUInt64(message, field, i)));
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      lua_pushnumber(L, one ? r->GetDouble(message, field) : r->GetRepeatedDouble(message, field, i));
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      lua_pushnumber(L, one ? r->GetFloat(message, field) : r->GetRepeatedFloat(message, field, i));
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      lua_pushboolean(L, one ? r->GetBool(message, field) : r->GetRepeatedBool(message, field, i));
      break;
    case FieldDescriptor::CPPTYPE_STRING: {
      // The reference below may point into this buffer when the field is not held as a
      // std::string, so it has to outlive the push.
      std::string scratch;
      const std::string& text =
          one ? r->GetStringReference(message, field, &scratch) : r->GetRepeatedStringReference(message, field, i, &scratch);
      lua_pushlstring(L, text.data(), text.size());
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      // Read as a plain number because an open enum can hold one with no declared name. Such a
      // number is pushed as an integer, which CheckEnum accepts on the way back.
      int number = one ? r->GetEnumValue(message, field) : r->GetRepeatedEnumValue(message, field, i);
      if (const EnumValueDescriptor* value = field->enum_type()->FindValueByNumber(number)) {
        lua_pushlstring(L, value->name().data(), value->name().size());
      } else {
        lua_pushinteger(L, number);
      }
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      // An unset message yields its default instance here; PushMessage keeps singular fields from
      // getting that far.
      PushMessage(L, one ? r->GetMessage(message, field) : r->GetRepeatedMessage(message, field, i));
      break;
  }
}

}  // namespace

void TableToMessage(lua_State* L, int index, Message& message, const std::string& path) {
  FillMessage(L, index, message, path, 0);
}

void PushMessage(lua_State* L, const Message& message) {
  // Reserved anew at each nesting level: the message table, one container, and a key with its
  // value are on the stack together at the deepest point.
  if (!lua_checkstack(L, 6)) throw PbError(message.GetDescriptor()->full_name() + ": the Lua stack is exhausted");
  const Descriptor* type = message.GetDescriptor();
  const Reflection* r = message.GetReflection();
  lua_createtable(L, 0, type->field_count());
  for (int f = 0; f < type->field_count(); ++f) {
    const FieldDescriptor* field = type->field(f);
    if (field->is_map()) {
      lua_newtable(L);
      int count = r->FieldSize(message, field);
      for (int i = 0; i < count; ++i) {
        const Message& entry = r->GetRepeatedMessage(message, field, i);
        // The key goes below the value, the order lua_rawset expects; it pops both and leaves the
        // map table on top.
        PushValue(L, entry, field->message_type()->map_key(), -1);
        PushValue(L, entry, field->message_type()->map_value(), -1);
        lua_rawset(L, -3);
      }
    } else if (field->is_repeated()) {
      int count = r->FieldSize(message, field);
      lua_createtable(L, count, 0);
      for (int i = 0; i < count; ++i) {
        PushValue(L, message, field, i);
        // Lua arrays start at 1, so element 0 of the field lands in slot 1.
        lua_rawseti(L, -2, i + 1);
      }
    } else if ((field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE || field->real_containing_oneof()) &&
               !r->HasField(message, field)) {
      // Nothing was pushed, so lua_setfield must be skipped as well. Without this, a recursive
      // message type would expand its default instances without end. The oneof test ignores the
      // synthetic oneof behind a proto3 optional scalar, so an unset one is still pushed with its
      // default.
      continue;
    } else {
      PushValue(L, message, field, -1);
    }
    // The branches that get here leave exactly one value above the message table, and this call
    // pops it.
    lua_setfield(L, -2, field->name().c_str());
  }
}

}  // namespace coil::Script
