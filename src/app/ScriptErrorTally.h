#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bind/ErrorSink.h"

namespace coil {

// Counts the script errors that reach the script host's error path while it
// lives, and passes them on to the sink that was installed before (the log,
// by default). Between BeginCapture and EndCapture reports are kept instead,
// for the caller to decide: an error while the entry component is created,
// or in an --exec script, stops the game. Main thread only.
class ScriptErrorTally {
public:
  ScriptErrorTally();
  ~ScriptErrorTally();
  ScriptErrorTally(const ScriptErrorTally&) = delete;
  ScriptErrorTally& operator=(const ScriptErrorTally&) = delete;

  std::uint64_t Count() const { return m_count; }

  void BeginCapture();
  // The reports kept since BeginCapture, oldest first (counted already).
  std::vector<std::string> EndCapture();
  // Hands a kept report on as if it had not been captured.
  void Forward(std::string_view report) const;

private:
  void Report(std::string_view report);

  Script::ErrorSink m_previous;
  std::uint64_t m_count = 0;
  bool m_capturing = false;
  std::vector<std::string> m_captured;
};

}  // namespace coil
