#include "bind/ErrorSink.h"

#include <cstdio>
#include <utility>

namespace coil::Script {
namespace {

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

}  // namespace coil::Script
