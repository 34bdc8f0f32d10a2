/*
 * Calls the log and console bindings from Lua chunks and checks the outcome on the native side.
 * The fixture listens to EngineLog and keeps the type and text of each line, so a script's call is
 * judged by the line it finally produced. Log level and console entries outlive a test, so the
 * fixture resets them when it goes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BindingsFixture.h"
#include "diag/Console.h"
#include "diag/Log.h"
#include "engine/EngineLog.h"

namespace coil::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Pair;

class DiagBindingsTest : public BindingsTest {
 protected:
  DiagBindingsTest() {
    m_listener = EngineLog::Subscribe(
        [this](const std::string& message, const std::string&, LogType type) { lines.emplace_back(type, message); });
  }
  ~DiagBindingsTest() override {
    // The listener writes to lines through this, so it has to be gone before the fixture is.
    EngineLog::Unsubscribe(m_listener);
    Halden::Log::setLogLevel(0);
    Halden::Console::Clear();
  }

  std::vector<std::pair<LogType, std::string>> lines;

 private:
  EngineLog::ListenerId m_listener = 0;
};

TEST_F(DiagBindingsTest, LogFiltersByLevelAndTagsLinesWithTheirModule) {
  // Level 3 drops Debug and Info and lets Waring and Error through. Error(42) names no module, so
  // its number is turned into text behind an empty tag.
  ASSERT_EQ(RunLua(R"(
    local Log = Native.Halden.Log
    Log.logLevel = 3
    Log.Debug("dropped", "Net")
    Log.Info("dropped", "Net")
    Log.Waring("careful", "Net")
    Log.Error(42)
  )"),
            "");
  EXPECT_EQ(Halden::Log::logLevel(), 3);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, LogType::Warning);
  EXPECT_THAT(lines[0].second, EndsWith("[Net]careful"));
  EXPECT_EQ(lines[1].first, LogType::Error);
  EXPECT_THAT(lines[1].second, EndsWith("[]42"));
}

TEST_F(DiagBindingsTest, FormattedLogReplacesPlaceholdersWithTheValues) {
  // A single table supplies the values by position, its first entry being {0}. An empty table
  // leaves the format as it is, and an unclosed brace logs the format error as the message instead
  // of raising it in the script.
  ASSERT_EQ(RunLua(R"(
    local Log = Native.Halden.Log
    Log.Info("Net", "{0} of {1}", 1, 2)
    Log.Info("Net", "{1}, {0}: {2}", {"a", 1.5, true})
    Log.Info("Net", "{0} of {1}", {})
    Log.Info("Net", "{0", 1)
  )"),
            "");
  std::vector<std::string> messages;
  for (const auto& [type, line] : lines) messages.push_back(line.substr(line.find('[')));
  EXPECT_THAT(messages, ElementsAre("[Net]1 of 2", "[Net]1.5, a: True", "[Net]{0} of {1}",
                                    "[Net]Input string was not in a correct format."));
  EXPECT_THAT(RunLua("Native.Halden.Log.Info()"), HasSubstr("Halden.Log.Info: takes (message, module?, component?)"));
  EXPECT_THAT(RunLua("Native.Halden.Log.Info({}, 'x', 1)"), HasSubstr("argument 1 expected string, got table"));
}

TEST_F(DiagBindingsTest, ConsoleCapturesEntriesAndExposesItsSettings) {
  // The limit of two makes the third entry push out "one".
  ASSERT_EQ(RunLua(R"(
    local Console = Native.Halden.Console
    local console = Console.GetInstance()
    console.toggleKey = Native.KeyCode.F1
    Console.maxLogs = 2
    Console.AddLog("one", "", Native.LogType.Log)
    Console.AddLog("two", "trace", Native.LogType.Error)
    Console.AddLog("three", "", Native.LogType.Warning)
    local logs = Console.logs
    assert(#logs == 2 and logs[1].message == "two" and logs[1].stackTrace == "trace")
    assert(logs[2].type == Native.LogType.Warning and Console.CachedLogString == "")
  )"),
            "");
  Halden::Console* console = Halden::Console::GetInstance();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->toggleKey, KeyCode::F1);
  // maxLogs is static, so the limit of two would otherwise carry over into later tests.
  Halden::Console::maxLogs = 1000;
}

}  // namespace
}  // namespace coil::test
