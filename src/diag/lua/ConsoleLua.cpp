/*
 * Describes the in-game console and its log records to the script binder, so that scripts reach
 * the same state as native code. Static members such as the entry limit apply to the class as a
 * whole, while the keys, shake settings and window state belong to one console, which a script
 * gets from GetInstance. Plain settings are bound by member pointer; visibility, collapsing and
 * placement go through getter and setter pairs, so the console's own code runs on a change.
 */
#include <string>
#include <string_view>
#include <vector>

#include "bind/Bind.h"
#include "diag/Console.h"
#include "diag/lua/DiagBindings.h"

namespace coil::Lua {

void BindConsole(Script::Binder& b) {
  using Halden::Console;
  // Reading logs builds a new vector from the console's entries each time, so a script that loops
  // over them does better to read it once and keep the result. Changing that copy leaves the
  // console's entries alone.
  b.Class<Console>("Halden.Console",
                   "The in-game log console: captures every engine log message and shows the entries in a window "
                   "that a key or a shake opens and closes.")
      .Base<Component>()
      .StaticField("IsOn", &Console::IsOn, "The console may be opened at all.")
      .StaticField("maxLogs", &Console::maxLogs, "Entries kept when restrictLogCount is set.")
      .Field("toggleKey", &Console::toggleKey, "A key that opens and closes the window (KeyCode).")
      .Field("toggleKey2", &Console::toggleKey2, "A second such key.")
      .Field("shakeToOpen", &Console::shakeToOpen, "A shake opens and closes the window.")
      .Field("shakeAcceleration", &Console::shakeAcceleration, "Squared acceleration (in g squared) that is a shake.")
      .Field("restrictLogCount", &Console::restrictLogCount, "Keep at most maxLogs entries.")
      .Field("enableDrag", &Console::enableDrag, "The window can be dragged by its title bar.")
      .Static("GetInstance", &Console::GetInstance, "The console on \"RUV/Console\", made when missing.")
      .Static(
          "AddLog",
          [](std::string_view message, std::string_view stackTrace, LogType type) {
            // A function pointer carries no default argument, so the form with three arguments
            // needs a callable of its own.
            Console::AddLog(message, stackTrace, type);
          },
          "Adds an entry without going through the engine log.", Script::Params{"message", "stackTrace", "type"})
      .Static("AddLog", &Console::AddLog, "The same; moduleType is not used.",
              Script::Params{"message", "stackTrace", "type", "moduleType"})
      .StaticProperty("CachedLogString", &Console::CachedLogString,
                      "\"#### GameUin:####\" and a line per cached string; empty when nothing is cached.")
      .Static("CacheLog", &Console::CacheLog, "Queues a string for CachedLogString.", Script::Params{"text"})
      .Static("ClearCachedLog", &Console::ClearCachedLog, "Empties the cache of CachedLogString.")
      .Static("Clear", &Console::Clear, "Empties the entries.")
      .StaticProperty(
          "logs", [] { return std::vector<Console::Log>(Console::Logs().begin(), Console::Logs().end()); },
          "The captured entries, oldest first.")
      .Property("isVisible", &Console::IsVisible, &Console::SetVisible, "The window is shown.")
      .Property("isCollapse", &Console::IsCollapse, &Console::SetCollapse, "Repeated messages are hidden.")
      .Property("windowRect", &Console::WindowRect, &Console::SetWindowRect, "The window's placement.");
  b.Value<Console::Log>("Halden.Console.Log", "One captured log message.")
      .Field("message", &Console::Log::message, "The message.")
      .Field("stackTrace", &Console::Log::stackTrace, "Its stack trace; may be empty.")
      .Field("type", &Console::Log::type, "Its severity (LogType).");
}

}  // namespace coil::Lua
