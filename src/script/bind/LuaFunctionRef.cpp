#include "script/bind/LuaFunctionRef.h"

#include <stdexcept>
#include <string>

#include "script/bind/ErrorSink.h"

namespace coil::Script {

LuaFunctionRef::LuaFunctionRef(lua_State* L, int function, int target) {
  function = lua_absindex(L, function);
  if (!lua_isfunction(L, function)) {
    throw std::invalid_argument(std::string("LuaFunctionRef: expected a function, got ") + luaL_typename(L, function));
  }
  m_function = LuaRef(L, function);
  if (target != 0) m_target = LuaRef(L, lua_absindex(L, target));
}

void LuaFunctionRef::Reset() {
  m_function.Reset();
  m_target.Reset();
}

FunctionIdentity LuaFunctionRef::Identity() const {
  return FunctionIdentity{m_function.Environment(), m_function.Pointer(), m_target.Pointer()};
}

int LuaFunctionRef::PrepareCall(lua_State* L, int args) const {
  if (!lua_checkstack(L, 3 + args)) {
    ReportScriptError("script function: the Lua stack is exhausted");
    return -1;
  }
  lua_pushcfunction(L, &TracebackHandler);
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_function.Id());
  if (!m_target.IsAlive()) return 0;
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_target.Id());
  return 1;
}

void LuaFunctionRef::ReportResultError(lua_State* L, const char* what) const {
  std::string message = what;
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_function.Id());
  lua_Debug info;
  // The '>' option pops the function pushed above, which leaves the stack level.
  if (lua_getinfo(L, ">S", &info)) {
    message += " (function defined at " + std::string(info.short_src) + ":" + std::to_string(info.linedefined) + ")";
  }
  ReportScriptError(message);
}

int TracebackHandler(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  if (!message) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      message = lua_tostring(L, -1);
    } else {
      message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
  }
  luaL_traceback(L, L, message, 1);
  return 1;
}

}  // namespace coil::Script
