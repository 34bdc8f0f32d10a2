/*
 * Splits a script error report into message and traceback at the first marker, and swaps the
 * script error sink for one that collects reports until they are replayed or returned.
 */
#include "script/host/LuaError.h"

namespace coil {
namespace {

constexpr std::string_view kTracebackMarker = "\nstack traceback:";

std::string MessagePart(std::string_view report) {
  const auto at = report.find(kTracebackMarker);
  return std::string(at == std::string_view::npos ? report : report.substr(0, at));
}

std::string TracebackPart(std::string_view report) {
  const auto at = report.find(kTracebackMarker);
  // The + 1 drops only the newline, so "x\nstack traceback:\n..." gives "stack traceback:\n...".
  return at == std::string_view::npos ? std::string() : std::string(report.substr(at + 1));
}

}  // namespace

LuaError::LuaError(std::string_view report) : TracedError(MessagePart(report), TracebackPart(report)) {}

ScriptErrorCapture::ScriptErrorCapture()
    : m_previous(Script::SetErrorSink([this](std::string_view report) { m_reports.emplace_back(report); })) {}

ScriptErrorCapture::~ScriptErrorCapture() { Release(false); }

std::optional<std::string> ScriptErrorCapture::Release(bool keepLast) {
  if (m_released) return std::nullopt;
  m_released = true;
  // Must precede the replay below: with the collecting sink still installed, each replayed report
  // would be appended to m_reports while the loop walks it.
  Script::SetErrorSink(m_previous);
  std::optional<std::string> last;
  if (keepLast && !m_reports.empty()) {
    last = std::move(m_reports.back());
    m_reports.pop_back();
  }
  for (const std::string& report : m_reports) Script::ReportScriptError(report);
  return last;
}

}  // namespace coil
