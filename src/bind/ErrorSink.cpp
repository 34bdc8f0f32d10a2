#include "bind/ErrorSink.h"

#include <utility>

#include "diag/Log.h"

namespace coil::Script {
namespace {

ErrorSink& CurrentSink() {
  static ErrorSink sink;
  return sink;
}

}  // namespace

ErrorSink SetErrorSink(ErrorSink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void ReportScriptError(std::string_view message) {
  if (const ErrorSink& sink = CurrentSink()) {
    sink(message);
  } else {
    Halden::Log::Error(message, "Lua");
  }
}

}  // namespace coil::Script
