/*
 * Creates held script functions, opens the calls that the inline BeginCall turns away, and ends
 * failed ones. BeginNestedCall fills a CallFrame, from which EndCall restores the stack top and
 * callDepth. Fail closes the frame itself, either reporting or throwing.
 */
#include "bind/LuaFunctionRef.h"

#include <stdexcept>
#include <string>

#include "bind/Context.h"
#include "bind/ErrorSink.h"

namespace coil::Script {

LuaFunctionRef::LuaFunctionRef(lua_State* L, int function, int target, const Site& owner) {
  function = lua_absindex(L, function);
  if (!lua_isfunction(L, function)) {
    throw std::invalid_argument(std::string("LuaFunctionRef: expected a function, got ") + luaL_typename(L, function));
  }
  m_function = LuaRef(L, function, owner);
  if (target != 0) m_target = LuaRef(L, lua_absindex(L, target), owner);
}

LuaFunctionRef::LuaFunctionRef(LuaFunctionRef function, LuaRef target) : LuaFunctionRef(std::move(function)) {
  if (IsSet()) m_target = std::move(target);
}

void LuaFunctionRef::Reset() {
  m_function.Reset();
  m_target.Reset();
}

void LuaFunctionRef::SetOwner(const Site& owner) {
  m_function.SetOwner(owner);
  m_target.SetOwner(owner);
}

FunctionIdentity LuaFunctionRef::Identity() const {
  return FunctionIdentity{m_function.Environment(), m_function.Pointer(), m_target.Pointer()};
}

FunctionIdentity IdentityAt(lua_State* L, int function, int target) {
  // Reads the same token and pointers that LuaRef::Take stores, so a function can be compared with
  // held ones without taking a reference.
  return FunctionIdentity{Context::Of(L).Token().get(), lua_topointer(L, function),
                          target != 0 ? lua_topointer(L, target) : nullptr};
}

bool LuaFunctionRef::BeginNestedCall(CallFrame& frame, int args, Errors errors) const {
  const EnvToken* env = m_function.Environment();
  lua_State* T = env->caller;
  int top = lua_gettop(T);
  if (env->callDepth == 0 && top == 0) {
    lua_pushcfunction(T, &TracebackHandler);  // a script emptied the idle thread; restore the handler slot
    top = 1;
  }
  // Room for the handler, the function and the target besides the arguments. callDepth is still
  // untouched here, so a refusal needs no EndCall.
  if (!lua_checkstack(T, args + 3)) {
    static constexpr const char* kExhausted = "script function: the Lua stack is exhausted";
    if (errors == Errors::Rethrow) throw ScriptCallError(kExhausted, {});
    ReportScriptError(kExhausted);
    return false;
  }
  int handler = 1;
  // With five values already on the thread, the handler goes to slot 6 and restore stays 5, so
  // EndCall drops the handler too. An idle thread keeps its handler in slot 1.
  if (env->callDepth != 0 || top != 1) {
    lua_pushcfunction(T, &TracebackHandler);
    handler = top + 1;
  }
  frame = CallFrame{T, handler, top, 0, env};
  ++env->callDepth;
  lua_rawgeti(T, LUA_REGISTRYINDEX, m_function.Id());
  if (m_target.IsAlive()) {
    lua_rawgeti(T, LUA_REGISTRYINDEX, m_target.Id());
    frame.extra = 1;
  }
  return true;
}

void LuaFunctionRef::Fail(const CallFrame& frame, Errors errors, const char* report) const {
  if (report == nullptr) report = "script function: an error without a message";
  if (errors == Errors::Report) {
    // The sink runs before EndCall because report may point into the stack.
    ReportScriptError(report);
    EndCall(frame);
    return;
  }
  // Taken before the stack, which may hold the report, is restored.
  ScriptCallError error = ScriptCallError::FromReport(report);
  EndCall(frame);
  throw error;
}

std::string LuaFunctionRef::ResultErrorText(lua_State* L, const char* what) const {
  std::string message = what;
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_function.Id());
  lua_Debug info;
  // The ">" option pops the function, which leaves the stack as it was.
  if (lua_getinfo(L, ">S", &info)) {
    message += " (function defined at " + std::string(info.short_src) + ":" + std::to_string(info.linedefined) + ")";
  }
  return message;
}

int TracebackHandler(lua_State* L) {
  // Level 1 leaves this handler out of the traceback.
  luaL_traceback(L, L, ErrorObjectText(L, 1), 1);
  return 1;
}

const char* ErrorObjectText(lua_State* L, int index) {
  index = lua_absindex(L, index);
  if (const char* message = lua_tostring(L, index)) return message;
  // The string stays on the stack to keep the returned pointer valid. An answer that is not a
  // string falls through to the type text.
  if (luaL_callmeta(L, index, "__tostring") && lua_type(L, -1) == LUA_TSTRING) return lua_tostring(L, -1);
  return lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, index));
}

}  // namespace coil::Script
