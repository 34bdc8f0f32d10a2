#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <string_view>

namespace coil {
class Component;
}

namespace coil::Halden {

// One value for the formatted log variants: text, a character, an integer or
// a number (in the default number format, see NumberText).
class LogArg {
public:
  LogArg(std::string_view text) : m_text(text) {}
  LogArg(const char* text) : m_text(text ? text : "") {}
  LogArg(const std::string& text) : m_text(text) {}
  LogArg(int value) : m_text(std::to_string(value)) {}
  LogArg(long value) : m_text(std::to_string(value)) {}
  LogArg(long long value) : m_text(std::to_string(value)) {}
  LogArg(unsigned value) : m_text(std::to_string(value)) {}
  LogArg(unsigned long value) : m_text(std::to_string(value)) {}
  LogArg(unsigned long long value) : m_text(std::to_string(value)) {}
  LogArg(char value) : m_text(1, value) {}
  LogArg(float value);
  LogArg(double value);
  LogArg(bool value) : m_text(value ? "True" : "False") {}
  const std::string& Text() const { return m_text; }

private:
  std::string m_text;
};

using LogArgs = std::initializer_list<LogArg>;

// The logging front end: filters by level, stamps each line with the local
// time and a module tag ("yy/MM/dd HH:mm:ss[Module]message") and hands it to
// the engine log. Safe to call from any thread.
class Log {
public:
  static void Debug(std::string_view message, std::string_view module = {}, const Component* theObject = nullptr);
  static void Info(std::string_view message, std::string_view module = {}, const Component* theObject = nullptr);
  static void Waring(std::string_view message, std::string_view module = {}, const Component* theObject = nullptr);
  static void Error(std::string_view message, std::string_view module = {}, const Component* theObject = nullptr);

  // Formatted variants: "{0}", "{1}", ... in format are replaced by args.
  static void Debug(std::string_view module, std::string_view format, LogArgs args);
  static void Info(std::string_view module, std::string_view format, LogArgs args);
  static void Waring(std::string_view module, std::string_view format, LogArgs args);
  static void Error(std::string_view module, std::string_view format, LogArgs args);

  static void WriteLog(int level, std::string_view module, std::string_view message);

  // Replaces numbered placeholders; returns false with an error text in out on a malformed format.
  static bool Format(std::string_view format, LogArgs args, std::string& out);

  static int logLevel() { return s_logLevel.load(std::memory_order_relaxed); }
  static void setLogLevel(int level) { s_logLevel.store(level, std::memory_order_relaxed); }

  // Plain settings kept for scripts; main thread only.
  static std::string deviceName;
  static std::string logIgnoreModule;

private:
  static void WriteFormatted(int level, std::string_view module, std::string_view format, LogArgs args);
  static std::atomic<int> s_logLevel;
};

}  // namespace coil::Halden
