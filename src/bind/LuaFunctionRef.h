#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "bind/FunctionIdentity.h"
#include "bind/Lua.h"
#include "bind/LuaRef.h"

namespace coil::Script {

template <class R>
using CallResult = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

// A held script function: the RAII type native code keeps for every script
// callback. It owns registry references to the function and, optionally, to
// a target value passed as the first argument (a script table's method).
// Calls run protected: a script error is reported through the error sink
// with its traceback and the call yields no result, so the caller goes on;
// callers that handle the error themselves call with CallOrThrow. After
// Reset, or once the environment is gone, it refuses to call.
class LuaFunctionRef {
public:
  LuaFunctionRef() = default;
  // Throws std::invalid_argument when the value at `function` is not a
  // function. `owner` names the holder in the environment's ReferenceLedger.
  LuaFunctionRef(lua_State* L, int function, int target = 0, const Site& owner = kUnnamedHolder);
  // function's function, called on target; nothing when function is empty.
  LuaFunctionRef(LuaFunctionRef function, LuaRef target);

  void Reset();
  void SetOwner(const Site& owner);
  bool IsSet() const { return m_function.IsSet(); }
  bool IsCallable() const { return m_function.IsAlive(); }

  FunctionIdentity Identity() const;
  // Expires when the function's environment closes (LuaRef::Lifetime).
  std::weak_ptr<const void> Lifetime() const { return m_function.Lifetime(); }
  const LuaRef& Function() const { return m_function; }
  const LuaRef& Target() const { return m_target; }

  // Calls with the arguments converted to script values: class values are
  // copied, pointers to bound objects become handles. Answers true (void R)
  // or the converted result; false or nullopt when nothing could be called,
  // the script raised an error or the result does not convert.
  template <class R = void, class... A>
  CallResult<R> Call(A&&... args) const {
    return Run<R, Errors::Report>(std::forward<A>(args)...);
  }
  // The same, but the call's own failure (the script's error, an argument or
  // a result that does not convert, an exhausted stack) is thrown as
  // ScriptCallError instead of reported. Errors of other held functions that
  // run meanwhile are reported as usual. Nothing to call still answers false
  // or nullopt.
  template <class R = void, class... A>
  CallResult<R> CallOrThrow(A&&... args) const {
    return Run<R, Errors::Rethrow>(std::forward<A>(args)...);
  }

private:
  enum class Errors { Report, Rethrow };

  // A call in progress on the environment's caller thread.
  struct CallFrame {
    lua_State* thread = nullptr;
    int handler = 0;   // stack index of the traceback handler
    int restore = 0;   // the top to restore afterwards
    int extra = 0;     // 1 when the target was pushed before the arguments
    const EnvToken* env = nullptr;
  };
  // Pushes the function (and target) for a call with `args` arguments; false
  // when nothing can be called. Outermost calls use the handler kept at the
  // bottom of the idle caller thread; nested calls (a callback calling native
  // code calling a callback) push their own.
  bool BeginCall(CallFrame& frame, int args, Errors errors) const {
    const EnvToken* env = m_function.Environment();
    if (!env || !env->IsAlive()) return false;
    lua_State* T = env->caller;
    if (env->callDepth != 0 || args + 2 > LUA_MINSTACK || lua_gettop(T) != 1 || m_target.IsSet()) [[unlikely]] {
      return BeginNestedCall(frame, args, errors);
    }
    ++env->callDepth;
    frame = CallFrame{T, 1, 1, 0, env};
    lua_rawgeti(T, LUA_REGISTRYINDEX, m_function.Id());
    return true;
  }
  bool BeginNestedCall(CallFrame& frame, int args, Errors errors) const;
  void EndCall(const CallFrame& frame) const {
    if (lua_gettop(frame.thread) != frame.restore) lua_settop(frame.thread, frame.restore);
    --frame.env->callDepth;
  }
  // Ends the call that failed with `report`: reports it, or throws it.
  void Fail(const CallFrame& frame, Errors errors, const char* report) const;
  template <class R, Errors E, class... A>
  CallResult<R> Run(A&&... args) const;
  // The message for a result that does not convert, with where the function is defined.
  std::string ResultErrorText(lua_State* L, const char* what) const;

  LuaRef m_function;
  LuaRef m_target;
};

// Who the function at `function` is, called on the value at `target` (0 for
// none), as Identity() of a LuaFunctionRef holding them answers.
FunctionIdentity IdentityAt(lua_State* L, int function, int target = 0);

// The message handler of protected calls: adds the traceback to the error.
int TracebackHandler(lua_State* L);

// The text of the error object at index for a message handler: the object
// itself when it is a string or a number, else the string its __tostring
// answers, else "(error object is a <type> value)". May push values.
const char* ErrorObjectText(lua_State* L, int index);

}  // namespace coil::Script

// Call's conversions need LuaFunctionRef complete, so they follow it.
#include "bind/ConvertFunction.h"
