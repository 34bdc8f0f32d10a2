#include "bind/ErrorSink.h"

#include <cstdio>
#include <utility>

namespace coil::Script {
namespace {

// What the traceback handler puts between the message and the frames.
constexpr std::string_view kTracebackMarker = "\nstack traceback:";

ErrorSink& CurrentSink() {
  static ErrorSink sink;
  return sink;
}

ErrorSink& DefaultSink() {
  static ErrorSink sink;
  return sink;
}

void WriteToStandardError(std::string_view message) {
  std::fprintf(stderr, "script error: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace

ErrorSink SetErrorSink(ErrorSink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void SetDefaultErrorSink(ErrorSink sink) { DefaultSink() = std::move(sink); }

void ReportScriptError(std::string_view message) {
  if (const ErrorSink& sink = CurrentSink()) {
    sink(message);
  } else if (const ErrorSink& fallback = DefaultSink()) {
    fallback(message);
  } else {
    WriteToStandardError(message);
  }
}

ScriptCallError ScriptCallError::FromReport(std::string_view report) {
  // The last marker: a message may quote another error's traceback.
  const std::size_t at = report.rfind(kTracebackMarker);
  if (at == std::string_view::npos) return ScriptCallError(std::string(report), {});
  return ScriptCallError(std::string(report.substr(0, at)), std::string(report.substr(at + 1)));
}

}  // namespace coil::Script
