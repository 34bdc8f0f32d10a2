/*
 * Stands in as the script error sink while it lives and puts the previous sink back when
 * destroyed. Report counts first, then keeps or forwards the text. Forward does not count, so a
 * captured report handed on later is counted once.
 */
#include "app/ScriptErrorTally.h"

#include <utility>

#include "diag/Log.h"

namespace coil {

ScriptErrorTally::ScriptErrorTally()
    : m_previous(Script::SetErrorSink([this](std::string_view report) { Report(report); })) {}

ScriptErrorTally::~ScriptErrorTally() { Script::SetErrorSink(std::move(m_previous)); }

void ScriptErrorTally::Report(std::string_view report) {
  ++m_count;
  if (m_capturing) {
    m_captured.emplace_back(report);
  } else {
    Forward(report);
  }
}

void ScriptErrorTally::Forward(std::string_view report) const {
  if (m_previous) {
    m_previous(report);
  } else {
    // What the error path does with no sink installed.
    Halden::Log::Error(report, "Lua");
  }
}

void ScriptErrorTally::BeginCapture() {
  m_capturing = true;
  m_captured.clear();
}

std::vector<std::string> ScriptErrorTally::EndCapture() {
  m_capturing = false;
  return std::exchange(m_captured, {});
}

}  // namespace coil
