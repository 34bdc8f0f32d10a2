#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace coil {

// Severities of the engine log, numbered as scripts and the console see them.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

// The engine's log. Every message goes to the default sink (standard error,
// unless disabled) and to the subscribers of the log-message event.
//
// Write may be called from any thread. Subscribers always run on the main
// thread: a message written on another thread is queued and handed to them by
// DispatchPending, which the frame loop calls once per rendered frame.
class EngineLog {
public:
  using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
  using ListenerId = std::uint64_t;

  static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
  static void Info(std::string_view message) { Write(LogType::Log, message); }
  static void Warning(std::string_view message) { Write(LogType::Warning, message); }
  static void Error(std::string_view message, std::string_view stackTrace = {}) {
    Write(LogType::Error, message, stackTrace);
  }

  // Subscribes to the log-message event; main thread only.
  static ListenerId Subscribe(Listener listener);
  static void Unsubscribe(ListenerId id);

  // Delivers messages that other threads wrote since the last call; main thread only.
  static void DispatchPending();

  // The default sink writes "<severity>: <message>" lines to standard error.
  static void SetDefaultSinkEnabled(bool enabled);
  static bool DefaultSinkEnabled();

  // True on the thread that initialised the process (the engine's main thread).
  static bool OnMainThread();
};

}  // namespace coil
