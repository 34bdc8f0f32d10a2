/*
 * Runs script checks against a module in one long-lived Lua state. Start opens the module as a
 * global and then runs the chunk that defines the checks, and Call later invokes one of them by
 * name. Both chunk and calls go through CallProtected, which turns a script error into an abort
 * with a traceback. Globals set by one input stay for the next, since the state is shared.
 */
#include "support/FuzzLua.h"

#include <string>

#include "support/FuzzSupport.h"

namespace coil::fuzz {
namespace {

// The message handler of lua_pcall: it runs before the stack unwinds, so the traceback still shows
// where the error arose. Level 1 leaves out this function itself.
int Traceback(lua_State* L) {
  luaL_traceback(L, L, lua_tostring(L, 1), 1);
  return 1;
}

void CallProtected(lua_State* L, int arguments, const std::string& what) {
  lua_pushcfunction(L, &Traceback);
  // Expects the function and its arguments on top and puts the handler below them. With two
  // arguments on an empty stack the handler lands at index 1, the function at 2, and base is 4 - 2
  // - 1 = 1.
  lua_insert(L, -(arguments + 2));
  const int base = lua_gettop(L) - arguments - 1;
  const int status = lua_pcall(L, arguments, 0, base);
  if (status != LUA_OK) {
    const char* message = lua_tostring(L, -1);
    Fail(__FILE__, __LINE__, what.c_str(), message != nullptr ? message : "(an error that is no string)");
  }
  // Drops the handler as well, leaving the stack as it was below the function; otherwise each call
  // would leave one more slot in use.
  lua_settop(L, base - 1);
}

}  // namespace

FuzzLua& FuzzLua::Shared() {
  static FuzzLua lua;
  return lua;
}

FuzzLua& FuzzLua::Start(const char* name, lua_CFunction open, std::string_view checks) {
  FuzzLua& lua = Shared();
  // The module must be in place first, as the chunk may use it while it runs.
  lua.Open(name, open);
  lua.Run(checks);
  return lua;
}

FuzzLua::FuzzLua() : m_L(luaL_newstate()) {
  COIL_FUZZ_CHECK(m_L != nullptr, "no Lua state");
  luaL_openlibs(m_L);
}

FuzzLua::~FuzzLua() { lua_close(m_L); }

void FuzzLua::Open(const char* name, lua_CFunction open) {
  lua_pushcfunction(m_L, open);
  lua_call(m_L, 0, 1);
  lua_setglobal(m_L, name);
}

void FuzzLua::Run(std::string_view chunk) {
  if (luaL_loadbuffer(m_L, chunk.data(), chunk.size(), "=fuzz") != LUA_OK) {
    Fail(__FILE__, __LINE__, "the fuzz chunk compiles", lua_tostring(m_L, -1));
  }
  CallProtected(m_L, 0, "the fuzz chunk runs");
}

void FuzzLua::Call(const char* name, int arguments) {
  lua_getglobal(m_L, name);
  // The function was pushed above its arguments, but lua_pcall wants it below them.
  lua_insert(m_L, -(arguments + 1));
  CallProtected(m_L, arguments, std::string("the script check ") + name + " passes");
}

}  // namespace coil::fuzz
