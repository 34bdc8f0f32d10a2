/*
 * Implements the Lua module that loads serialized descriptors and then encodes and decodes
 * messages of those types. The three functions share one registry through an upvalue, so load must
 * have brought in a type before encode or decode can name it. The table conversion is left to the
 * codec, whose exceptions are caught here and turned into Lua errors only after the C++ objects in
 * scope have been destroyed.
 */
#include "script/modules/PbModule.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <memory>
#include <new>
#include <string>

#include "script/modules/PbCodec.h"

namespace coil::Script {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::DynamicMessageFactory;
using google::protobuf::FileDescriptorSet;
using google::protobuf::Message;

// The message types one environment has loaded; the upvalue of every function.
struct PbRegistry {
  // Declared before the factory, which keeps its address and builds types from its descriptors;
  // members are destroyed in reverse, so the factory goes first.
  DescriptorPool pool;
  DynamicMessageFactory factory{&pool};
};

// The userdata stores a pointer, hence the double dereference. It works only inside functions that
// OpenPb registered with that upvalue.
PbRegistry& Registry(lua_State* L) { return **static_cast<PbRegistry**>(lua_touserdata(L, lua_upvalueindex(1))); }

int FreeRegistry(lua_State* L) {
  auto** slot = static_cast<PbRegistry**>(lua_touserdata(L, 1));
  // Runs as the __gc metamethod. The slot is still null if setup stopped before the registry was
  // created, and deleting null does nothing.
  delete *slot;
  *slot = nullptr;
  return 0;
}

class Collector : public DescriptorPool::ErrorCollector {
public:
  void AddError(const std::string& filename, const std::string& element, const google::protobuf::Message*,
                ErrorLocation, const std::string& message) override {
    // Joins several errors into one line, as in "a.proto: pkg.A: reason; a.proto: pkg.B: reason".
    if (!text.empty()) text += "; ";
    text += filename + ": " + (element.empty() ? "" : element + ": ") + message;
  }
  std::string text;
};

// Raises the message on top with the caller's position, once no C++ object is left.
int Raise(lua_State* L) {
  // Puts the position under the message so that the concatenation reads "file:line: message".
  luaL_where(L, 1);
  lua_insert(L, -2);
  lua_concat(L, 2);
  return lua_error(L);
}

// The view points into memory owned by Lua and holds only while the string stays on the stack.
// Callers check for a string first, since lua_tolstring would convert a number in place.
std::string_view StringArg(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return {text, length};
}

// pb.load(bytes) -> true, or nil and a message.
int Load(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    return luaL_error(L, "pb.load: argument 1 expected string, got %s", luaL_typename(L, 1));
  }
  std::string_view bytes = StringArg(L, 1);
  bool ok = true;
  {
    FileDescriptorSet set;
    if (!set.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
      lua_pushnil(L);
      lua_pushstring(L, "pb.load: the bytes are not a serialized FileDescriptorSet");
      ok = false;
    }
    DescriptorPool& pool = Registry(L).pool;
    for (int i = 0; ok && i < set.file_size(); ++i) {
      if (pool.FindFileByName(set.file(i).name())) continue;  // loaded before: kept as it is
      Collector collector;
      // A file can import only what the pool already holds, so dependencies must come earlier in
      // the set or from an earlier load. The first failure ends the loop; files built before it
      // stay in the pool.
      if (!pool.BuildFileCollectingErrors(set.file(i), &collector)) {
        std::string message = "pb.load: " + collector.text;
        lua_pushnil(L);
        lua_pushlstring(L, message.data(), message.size());
        ok = false;
      }
    }
  }
  if (!ok) return 2;
  lua_pushboolean(L, 1);
  return 1;
}

// Does not return null: luaL_error leaves the function instead of returning. Encode and Decode
// therefore call it before they create C++ objects that need destruction.
const Descriptor* MessageType(lua_State* L, const char* function) {
  if (lua_type(L, 1) != LUA_TSTRING) {
    luaL_error(L, "pb.%s: argument 1 expected a message type name, got %s", function, luaL_typename(L, 1));
  }
  const Descriptor* type = Registry(L).pool.FindMessageTypeByName(lua_tostring(L, 1));
  if (!type) luaL_error(L, "pb.%s: unknown message type '%s'", function, lua_tostring(L, 1));
  return type;
}

// pb.encode(type, table) -> bytes; raises errors naming the field.
int Encode(lua_State* L) {
  const Descriptor* type = MessageType(L, "encode");
  if (!lua_istable(L, 2)) return luaL_error(L, "pb.encode: argument 2 expected table, got %s", luaL_typename(L, 2));
  lua_settop(L, 2);
  bool ok = true;
  try {
    // The factory owns the prototype, while the new message belongs to this pointer and is freed
    // before the try block is left.
    std::unique_ptr<Message> message(Registry(L).factory.GetPrototype(type)->New());
    TableToMessage(L, 2, *message, type->full_name());
    // Checked by hand so that the error can list the missing fields; the partial serialization
    // that follows does not check again.
    if (!message->IsInitialized()) {
      throw PbError(type->full_name() + ": missing required fields: " + message->InitializationErrorString());
    }
    std::string bytes;
    message->SerializePartialToString(&bytes);
    lua_settop(L, 2);
    lua_pushlstring(L, bytes.data(), bytes.size());
  } catch (const std::exception& error) {
    // A throw in the middle of a traversal leaves keys and values behind, so the stack is cut back
    // to the two arguments.
    lua_settop(L, 2);
    lua_pushstring(L, error.what());
    ok = false;
  }
  // Raised out here because lua_error may jump past destructors, and the exception and message are
  // gone by now.
  if (!ok) return Raise(L);
  return 1;
}

// pb.decode(type, bytes) -> table, or nil and a message for bytes that do not parse.
int Decode(lua_State* L) {
  const Descriptor* type = MessageType(L, "decode");
  if (lua_type(L, 2) != LUA_TSTRING) {
    return luaL_error(L, "pb.decode: argument 2 expected string, got %s", luaL_typename(L, 2));
  }
  std::string_view bytes = StringArg(L, 2);
  // Keeps argument 2 in place, which the view above depends on.
  lua_settop(L, 2);
  int results = 1;
  bool raised = false;
  try {
    std::unique_ptr<Message> message(Registry(L).factory.GetPrototype(type)->New());
    // The partial parse separates malformed bytes from well-formed ones that lack required fields,
    // so the two get different messages.
    if (!message->ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
      std::string text = "pb.decode: the bytes are not a valid " + type->full_name();
      lua_pushnil(L);
      lua_pushlstring(L, text.data(), text.size());
      results = 2;
    } else if (!message->IsInitialized()) {
      std::string text = "pb.decode: " + type->full_name() + " misses required fields: " +
                         message->InitializationErrorString();
      lua_pushnil(L);
      lua_pushlstring(L, text.data(), text.size());
      results = 2;
    } else {
      PushMessage(L, *message);
    }
  } catch (const std::exception& error) {
    lua_settop(L, 2);
    lua_pushstring(L, error.what());
    raised = true;
  }
  if (raised) return Raise(L);
  return results;
}

}  // namespace

int OpenPb(lua_State* L) {
  const luaL_Reg functions[] = {
      {"load", &Load},
      {"encode", &Encode},
      {"decode", &Decode},
      {nullptr, nullptr},
  };
  lua_newtable(L);
  // Holds only a pointer, which is null until the metatable with __gc is attached. The registry is
  // created after that, so it has a finalizer from the moment it exists.
  auto** slot = static_cast<PbRegistry**>(lua_newuserdatauv(L, sizeof(PbRegistry*), 0));
  *slot = nullptr;
  lua_newtable(L);
  lua_pushcfunction(L, &FreeRegistry);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  *slot = new PbRegistry();
  // Pops the userdata and gives the same one to the three functions, which keep the registry
  // alive; the module table is left on top.
  luaL_setfuncs(L, functions, 1);
  return 1;
}

}  // namespace coil::Script

// The name that Lua's require looks for when it opens a C module called "pb".
extern "C" int luaopen_pb(lua_State* L) { return coil::Script::OpenPb(L); }
