#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "bind/ErrorSink.h"
#include "bind/LuaFunctionRef.h"
#include "events/TracedError.h"

namespace coil {

// A script error as a C++ exception, with the Lua message (chunk name, line,
// text) and its traceback apart: event actions and the notification bus
// describe TracedErrors, so their error lines carry the traceback.
class LuaError : public TracedError {
public:
  // From what the script error path reports: the message, then
  // "\nstack traceback:" and the frames.
  explicit LuaError(std::string_view report);
};

// Collects what the script error path reports while it lives. Release hands
// every collected report but the last on to the sink that was installed
// before, and returns the last one.
class ScriptErrorCapture {
public:
  ScriptErrorCapture();
  ~ScriptErrorCapture();
  ScriptErrorCapture(const ScriptErrorCapture&) = delete;
  ScriptErrorCapture& operator=(const ScriptErrorCapture&) = delete;

  std::optional<std::string> Release(bool keepLast);

private:
  std::vector<std::string> m_reports;
  Script::ErrorSink m_previous;
  bool m_released = false;
};

// Calls a held script function like LuaFunctionRef::Call, but an error that
// the call itself raises is thrown as LuaError instead of being reported, for
// callers that handle listener errors (event actions, the notification bus).
// Errors of other script callbacks run meanwhile are reported as usual. A
// function that cannot be called (reset, environment gone) does nothing.
template <class R = void, class... A>
R CallOrThrow(const Script::LuaFunctionRef& function, A&&... args) {
  if (!function.IsCallable()) return R();
  ScriptErrorCapture capture;
  auto result = function.template Call<R>(std::forward<A>(args)...);
  std::optional<std::string> error = capture.Release(!result);
  if (!result) throw LuaError(error ? *error : "script function failed without a message");
  if constexpr (!std::is_void_v<R>) return std::move(*result);
}

// A std::function calling the script function through CallOrThrow; empty for
// an empty function.
template <class R, class... A>
std::function<R(A...)> MakeThrowingFunction(Script::LuaFunctionRef function) {
  if (!function.IsSet()) return {};
  return [held = std::make_shared<const Script::LuaFunctionRef>(std::move(function))](A... args) -> R {
    return CallOrThrow<R>(*held, std::forward<A>(args)...);
  };
}

}  // namespace coil
