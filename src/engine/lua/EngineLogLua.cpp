/*
 * Lets scripts write to the engine's log, either through a function for a common severity or
 * through Write with a severity of their choice. Each lambda passes its text straight on to the
 * C++ log as a string view, so no copy is made here.
 */
#include <string_view>

#include "bind/Bind.h"
#include "engine/EngineLog.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindEngineLog(Script::Binder& b) {
  // These are the values that Write accepts as its first argument.
  b.Enum<LogType>("LogType", "Severities of the engine log.")
      .Value("Error", LogType::Error, "An error.")
      .Value("Assert", LogType::Assert, "A failed assertion.")
      .Value("Warning", LogType::Warning, "A warning.")
      .Value("Log", LogType::Log, "A plain message.")
      .Value("Exception", LogType::Exception, "An exception.");

  // Log and Info are two names for the same call. Error has a second form that adds a stack trace,
  // and the number of arguments decides which one runs. Assert and Exception have no function of
  // their own, so a script reaches them through Write, as in Write(LogType.Assert, message).
  b.Class<EngineLog>("EngineLog", "The engine's debug log, which the console and the default sink show.")
      .Static(
          "Log", [](std::string_view message) { EngineLog::Info(message); }, "Writes a plain message.",
          Script::Params{"message"})
      .Static(
          "Info", [](std::string_view message) { EngineLog::Info(message); }, "Writes a plain message.",
          Script::Params{"message"})
      .Static(
          "Warning", [](std::string_view message) { EngineLog::Warning(message); }, "Writes a warning.",
          Script::Params{"message"})
      .Static(
          "Error", [](std::string_view message) { EngineLog::Error(message); }, "Writes an error.",
          Script::Params{"message"})
      .Static(
          "Error", [](std::string_view message, std::string_view stackTrace) { EngineLog::Error(message, stackTrace); },
          "Writes an error with a stack trace.", Script::Params{"message", "stackTrace"})
      .Static(
          "Write", [](LogType type, std::string_view message) { EngineLog::Write(type, message); },
          "Writes a message of a severity (LogType).", Script::Params{"type", "message"});
}

}  // namespace coil::Lua
