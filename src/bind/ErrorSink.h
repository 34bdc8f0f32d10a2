#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace coil::Script {

// The one path that script errors raised in callbacks take: a message with
// the chunk name, line and Lua traceback. Main thread only.
using ErrorSink = std::function<void(std::string_view message)>;

// Installs a sink and returns the previous one; an empty sink restores the default.
ErrorSink SetErrorSink(ErrorSink sink);

// Sets the default, where errors go while no sink is installed. The script
// host, when first used, makes it the log front end (Log.Error under the
// module "Lua"); until then, and with an empty default, errors are written
// to standard error.
void SetDefaultErrorSink(ErrorSink sink);

void ReportScriptError(std::string_view message);

// The other way out of a held script function's call, for callers that
// handle its errors themselves (LuaFunctionRef::CallOrThrow): the Lua
// message (chunk name, line, text) and its traceback apart.
class ScriptCallError : public std::runtime_error {
public:
  ScriptCallError(const std::string& message, std::string traceback)
      : std::runtime_error(message), m_traceback(std::move(traceback)) {}
  // From what the sink would have been given: the message, then
  // "\nstack traceback:" and the frames (none for errors without them).
  static ScriptCallError FromReport(std::string_view report);

  // "stack traceback:\n\t..."; empty when there is none.
  const std::string& Traceback() const { return m_traceback; }

private:
  std::string m_traceback;
};

}  // namespace coil::Script
