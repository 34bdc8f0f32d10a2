/*
 * Connects `require` and chunk execution to one Lua state. AddBuildin fills the table that Lua's
 * preload searcher reads, and AddLoader puts SearchModule right behind it; FindModule then
 * compiles the bytes the loader returns, for `require` to run. DoString and GetGlobalFunction are
 * the way in from C++. SearchModule and FindModule leave their results on the Lua stack; the other
 * methods restore it.
 */
#include "script/host/LuaEnv.h"

#include <exception>
#include <utility>

#include "bind/ErrorSink.h"
#include "bind/StackCheck.h"

namespace coil {
namespace {

constexpr Script::Site kGlobalFunctionOwner{"LuaEnv", "GetGlobalFunction"};

// "@name" makes Lua show the bare name in messages ("ui.main:12: ...").
std::string ChunkName(std::string_view name) { return "@" + std::string(name); }

}  // namespace

LuaEnv::LuaEnv() = default;
LuaEnv::~LuaEnv() = default;

void LuaEnv::AddBuildin(const char* name, lua_CFunction open) {
  lua_State* L = m_state.L();
  Script::StackCheck check(L, "LuaEnv::AddBuildin");
  // Creates the table if it is missing. A second opener under the same name replaces the first,
  // but a module `require` has already cached is not opened again.
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, open);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

void LuaEnv::AddLoader(Loader loader, NotFoundReason notFound) {
  m_loader = std::move(loader);
  m_notFound = std::move(notFound);
  lua_State* L = m_state.L();
  Script::StackCheck check(L, "LuaEnv::AddLoader");
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "searchers");
  // Second place, right after the preload searcher (the built-in modules), and
  // the last one: Lua's own file and C-library searchers are dropped, so a
  // module name can only reach scripts the resource manager serves, never files
  // of the working directory, the system's Lua paths or native libraries.
  const auto count = static_cast<lua_Integer>(lua_rawlen(L, -1));
  // Counts down so that the list has no hole: of four searchers, 4 and then 3 are cleared, and
  // slot 2 is overwritten below. On a second call the count is 2, so nothing is cleared and slot 2
  // is set again.
  for (lua_Integer i = count; i >= 3; --i) {
    lua_pushnil(L);
    lua_rawseti(L, -2, i);
  }
  // The closure holds a bare pointer, so this object must outlive every `require` made in the
  // state.
  lua_pushlightuserdata(L, this);
  lua_pushcclosure(L, &LuaEnv::SearchModule, 1);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 1);
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "path");
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "cpath");
  lua_pop(L, 1);
}

int LuaEnv::SearchModule(lua_State* L) {
  auto* env = static_cast<LuaEnv*>(lua_touserdata(L, lua_upvalueindex(1)));
  const char* name = luaL_checkstring(L, 1);
  // Lua errors unwind by longjmp: raise only once FindModule's C++ objects are gone.
  const int results = env->FindModule(L, name);
  if (results < 0) return lua_error(L);
  return results;
}

// Returns how many values it leaves for `require`: 2 for a compiled chunk and its name, 1 for a
// text saying why nothing was found, or -1 with an error message on top, which SearchModule
// raises.
int LuaEnv::FindModule(lua_State* L, const std::string& name) {
  std::optional<Bytes> script;
  std::string reason;
  try {
    if (m_loader) script = m_loader(name);
    if (!script && m_notFound) reason = m_notFound(name);
  } catch (const std::exception& error) {
    lua_pushfstring(L, "error loading module '%s': %s", name.c_str(), error.what());
    return -1;
  }
  if (!script) {
    if (reason.empty()) reason = "no script '" + name + "' from the loader";
    lua_pushlstring(L, reason.data(), reason.size());
    return 1;
  }
  const std::string chunkName = ChunkName(name);
  if (luaL_loadbufferx(L, reinterpret_cast<const char*>(script->data()), script->size(), chunkName.c_str(), nullptr) !=
      LUA_OK) {
    lua_pushfstring(L, "error loading module '%s':\n\t%s", name.c_str(), lua_tostring(L, -1));
    lua_remove(L, -2);
    return -1;
  }
  // Skips the "@", so the chunk "@ui.main" receives "ui.main" as its second argument.
  lua_pushstring(L, chunkName.c_str() + 1);
  return 2;
}

bool LuaEnv::DoString(std::span<const std::uint8_t> chunk, std::string_view chunkName) {
  return DoString(std::string_view(reinterpret_cast<const char*>(chunk.data()), chunk.size()), chunkName);
}

bool LuaEnv::DoString(std::string_view chunk, std::string_view chunkName) {
  lua_State* L = m_state.L();
  Script::StackCheck check(L, "LuaEnv::DoString");
  const int base = lua_gettop(L);
  lua_pushcfunction(L, &Script::TracebackHandler);
  const std::string name = ChunkName(chunkName);
  // The handler lies at base + 1, the index lua_pcall is given. A compile failure skips the call,
  // so its message does not pass through the handler.
  const bool ok = luaL_loadbufferx(L, chunk.data(), chunk.size(), name.c_str(), nullptr) == LUA_OK &&
                  lua_pcall(L, 0, 0, base + 1) == LUA_OK;
  if (!ok) Script::ReportScriptError(lua_tostring(L, -1));
  lua_settop(L, base);
  return ok;
}

Script::LuaFunctionRef LuaEnv::GetGlobalFunction(std::string_view name) const {
  lua_State* L = m_state.L();
  Script::StackCheck check(L, "LuaEnv::GetGlobalFunction");
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  lua_pushlstring(L, name.data(), name.size());
  // Raw access runs no metamethods, so an __index on the globals table cannot raise an error here,
  // outside a protected call.
  lua_rawget(L, -2);
  Script::LuaFunctionRef function;
  if (lua_isfunction(L, -1)) function = Script::LuaFunctionRef(L, -1, 0, kGlobalFunctionOwner);
  lua_pop(L, 2);
  return function;
}

void LuaEnv::Tick() {
  lua_gc(m_state.L(), LUA_GCSTEP, 0);
  ++m_ticks;
}

}  // namespace coil
