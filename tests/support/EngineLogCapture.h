/*
 * Silences the engine log's default sink while an object lives and keeps the error messages in
 * memory for a test to query. The constructor subscribes a listener that drops the other message
 * types, and the destructor undoes both steps.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineLog.h"

namespace coil::test {

// Collects the engine log's messages written on the main thread while it
// lives, and keeps them off standard error.
class EngineLogCapture {
public:
  EngineLogCapture() : m_sinkWasEnabled(EngineLog::DefaultSinkEnabled()) {
    EngineLog::SetDefaultSinkEnabled(false);
    m_id = EngineLog::Subscribe([this](const std::string& message, const std::string&, LogType type) {
      if (type == LogType::Error) m_errors.push_back(message);
    });
  }
  ~EngineLogCapture() {
    EngineLog::Unsubscribe(m_id);
    // Puts back the remembered setting instead of switching the sink on, so nested captures work.
    EngineLog::SetDefaultSinkEnabled(m_sinkWasEnabled);
  }
  // The listener captures this and the destructor unsubscribes m_id, so a copy would end the
  // original's subscription.
  EngineLogCapture(const EngineLogCapture&) = delete;
  EngineLogCapture& operator=(const EngineLogCapture&) = delete;

  const std::vector<std::string>& Errors() const { return m_errors; }

  bool HasErrorStartingWith(std::string_view prefix) const {
    return std::any_of(m_errors.begin(), m_errors.end(),
                       [&](const std::string& message) { return message.starts_with(prefix); });
  }

private:
  bool m_sinkWasEnabled;
  EngineLog::ListenerId m_id = 0;
  std::vector<std::string> m_errors;
};

}  // namespace coil::test
