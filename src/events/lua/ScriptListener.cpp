#include "events/lua/ScriptListener.h"

#include <atomic>
#include <stdexcept>

#include "engine/Node.h"
#include "events/TracedError.h"
#include "events/lua/ScriptValues.h"

namespace coil::Lua {
namespace {

// The message handler of listener calls: answers {message, traceback}, so that
// both reach the TracedError apart.
int CaptureError(lua_State* L) {
  const char* message = Script::ErrorObjectText(L, 1);
  lua_createtable(L, 2, 0);
  lua_pushstring(L, message);
  lua_rawseti(L, -2, 1);
  luaL_traceback(L, L, nullptr, 1);
  lua_rawseti(L, -2, 2);
  return 1;
}

std::string StringAt(lua_State* L, int table, int key) {
  lua_rawgeti(L, table, key);
  std::size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string result = text ? std::string(text, length) : std::string();
  lua_pop(L, 1);
  return result;
}

const char kIdentities = 0;

// The environment's weak-keyed table from functions and tables to their identities.
void PushIdentities(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kIdentities) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kIdentities);
}

}  // namespace

ScriptListener::ScriptListener(lua_State* L, int function, int self, const Script::Site& owner)
    : m_function(L, function, owner) {
  if (self != 0) m_self = Script::LuaRef(L, self, owner);
}

ScriptListener::Frame::~Frame() {
  if (!thread) return;
  lua_settop(thread, top);
  --env->callDepth;
}

lua_State* ScriptListener::Begin(Frame& frame, int arguments) const {
  const Script::EnvToken* env = m_function.Environment();
  if (!env || !env->IsAlive()) return nullptr;
  // The environment's caller thread, as held functions use: it may be called
  // from any thread of the environment, a coroutine included.
  lua_State* T = env->caller;
  if (!lua_checkstack(T, arguments + 4)) throw std::runtime_error("script listener: the Lua stack is exhausted");
  frame.thread = T;
  frame.env = env;
  frame.top = lua_gettop(T);
  ++env->callDepth;
  lua_pushcfunction(T, &CaptureError);
  m_function.Push(T);
  if (m_self.IsSet()) m_self.Push(T);
  return T;
}

void ScriptListener::Finish(const Frame& frame, int arguments) const {
  lua_State* T = frame.thread;
  const int count = arguments + (m_self.IsSet() ? 1 : 0);
  if (lua_pcall(T, count, 0, frame.top + 1) == LUA_OK) return;
  if (lua_type(T, -1) == LUA_TTABLE) {
    const int error = lua_gettop(T);
    throw TracedError(StringAt(T, error, 1), StringAt(T, error, 2));
  }
  // Memory errors skip the handler.
  const char* message = lua_tostring(T, -1);
  throw TracedError(message ? message : "script listener: unknown error", {});
}

void ScriptListener::PushArgument(lua_State* L, const EventParamsPtr& value) {
  Script::Convert<EventParamsPtr>::Push(L, value);
}

void ScriptListener::PushArgument(lua_State* L, const JsonObjectPtr& value) {
  if (value) {
    PushJsonObject(L, *value);
  } else {
    lua_pushnil(L);
  }
}

void ScriptListener::PushArgument(lua_State* L, const Handle<Node>& value) { Script::PushObject(L, value.Get()); }

std::uint64_t ScriptIdentity(lua_State* L, int index, bool create) {
  // Bit 62 keeps these apart from addresses and from ListenerId::Unique (bit 63).
  static std::atomic<std::uint64_t> next{1};
  index = lua_absindex(L, index);
  PushIdentities(L);
  lua_pushvalue(L, index);
  std::uint64_t id = lua_rawget(L, -2) == LUA_TNUMBER ? static_cast<std::uint64_t>(lua_tointeger(L, -1)) : 0;
  lua_pop(L, 1);
  if (id == 0 && create) {
    id = (std::uint64_t{1} << 62) | next.fetch_add(1, std::memory_order_relaxed);
    lua_pushvalue(L, index);
    lua_pushinteger(L, static_cast<lua_Integer>(id));
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
  return id;
}

}  // namespace coil::Lua
