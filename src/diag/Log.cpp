/*
 * Sends levelled messages to the engine log, each prefixed with the local time and its module. The
 * plain overloads go straight to WriteLog, while those with arguments first pass through
 * WriteFormatted and Format, which fills in numbered placeholders. Both paths meet in WriteLog,
 * where the level threshold is applied and the level becomes a LogType.
 */
#include "diag/Log.h"

#include <charconv>
#include <ctime>

#include "diag/NumberText.h"
#include "engine/EngineLog.h"

namespace coil::Halden {

std::string Log::deviceName;
std::string Log::logIgnoreModule;
std::atomic<int> Log::s_logLevel{0};

// Numbers become text when the argument is built, so Format only has to join strings.
LogArg::LogArg(float value) : m_text(NumberText(value)) {}
LogArg::LogArg(double value) : m_text(NumberText(value)) {}

// Here the message comes first and the module second; the overloads with arguments take the module
// first. The component is ignored.
void Log::Debug(std::string_view message, std::string_view module, const Component*) { WriteLog(1, module, message); }
void Log::Info(std::string_view message, std::string_view module, const Component*) { WriteLog(2, module, message); }
void Log::Waring(std::string_view message, std::string_view module, const Component*) { WriteLog(3, module, message); }
void Log::Error(std::string_view message, std::string_view module, const Component*) { WriteLog(4, module, message); }

void Log::Debug(std::string_view module, std::string_view format, LogArgs args) { WriteFormatted(1, module, format, args); }
void Log::Info(std::string_view module, std::string_view format, LogArgs args) { WriteFormatted(2, module, format, args); }
void Log::Waring(std::string_view module, std::string_view format, LogArgs args) { WriteFormatted(3, module, format, args); }
void Log::Error(std::string_view module, std::string_view format, LogArgs args) { WriteFormatted(4, module, format, args); }

void Log::WriteLog(int level, std::string_view module, std::string_view message) {
  // A threshold of 3 drops levels 1 and 2 and lets 3 and above through.
  if (logLevel() > level) return;
  LogType type;
  switch (level) {
    case 1:
    case 2: type = LogType::Log; break;
    case 3: type = LogType::Warning; break;
    case 4:
    case 5: type = LogType::Error; break;
    default: return;
  }
  // One builder per thread: the network layer logs from its I/O threads.
  thread_local std::string line = [] {
    std::string s;
    s.reserve(1024);
    return s;
  }();
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills a local struct, whereas localtime shares one buffer between threads.
  localtime_r(&now, &local);
  // The stamp takes 17 characters, so it fits the buffer with its terminator.
  std::size_t stampLength = std::strftime(stamp, sizeof stamp, "%y/%m/%d %H:%M:%S", &local);
  line.assign(stamp, stampLength);
  line += '[';
  line += module;
  line += ']';
  line += message;
  EngineLog::Write(type, line);
  line.clear();
}

// "{0} of {1}" with 3 and 5 gives "3 of 5", and a doubled brace gives a single one. On failure out
// holds the reason in place of any partial result.
bool Log::Format(std::string_view format, LogArgs args, std::string& out) {
  out.clear();
  const LogArg* values = args.begin();
  const std::size_t count = args.size();
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      std::size_t close = format.find('}', i + 1);
      if (close == std::string_view::npos) {
        out = "Input string was not in a correct format.";
        return false;
      }
      std::string_view inside = format.substr(i + 1, close - i - 1);
      // Alignment and format parts after ',' or ':' are accepted and ignored.
      std::size_t end = inside.find_first_of(",:");
      std::string_view digits = inside.substr(0, end);
      std::size_t index = 0;
      auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // The whole index must be digits, so "{}", "{ 1}" and "{1x}" fail, while "{0:F2}" counts as
      // index 0.
      if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) {
        out = "Input string was not in a correct format.";
        return false;
      }
      if (index >= count) {
        out = "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
        return false;
      }
      out += values[index].Text();
      // The loop's own increment then steps past the closing brace.
      i = close;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      out = "Input string was not in a correct format.";
      return false;
    } else {
      out += c;
    }
  }
  return true;
}

void Log::WriteFormatted(int level, std::string_view module, std::string_view format, LogArgs args) {
  // Without arguments the text is written as it stands, so braces in it need no doubling.
  if (args.size() == 0) {
    WriteLog(level, module, format);
    return;
  }
  std::string message;
  if (Format(format, args, message)) {
    WriteLog(level, module, message);
  } else {
    // A failed format is logged at level 4 whatever level was asked for, with the reason as its
    // message. A debug call that the threshold would drop can therefore still produce an error
    // line.
    WriteLog(4, module, message);
  }
}

}  // namespace coil::Halden
