/*
 * Exercises the log front end by calling it and examining what the engine log hands to a
 * subscribed listener. The fixture stores each line's final text and severity, with the default
 * sink switched off meanwhile. Lines written on the test's own thread reach the listener at once,
 * while those from worker threads wait until pending lines are dispatched. The log level outlives
 * a single test, so teardown puts it back to 0.
 */
#include "diag/Log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineLog.h"

namespace coil::Halden {
namespace {

struct Captured {
  std::string message;
  LogType type;
};

class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    EngineLog::SetDefaultSinkEnabled(false);
    m_listener = EngineLog::Subscribe(
        [this](const std::string& message, const std::string&, LogType type) { m_lines.push_back({message, type}); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to be gone before the fixture is destroyed.
    EngineLog::Unsubscribe(m_listener);
    EngineLog::SetDefaultSinkEnabled(true);
    Log::setLogLevel(0);
  }
  std::vector<Captured> m_lines;
  EngineLog::ListenerId m_listener = 0;
};

TEST_F(LogTest, LineHasTimeStampModuleAndMessage) {
  Log::Info("connected", "Net");
  ASSERT_EQ(m_lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(m_lines[0].message, std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d\[Net\]connected)")))
      << m_lines[0].message;
  EXPECT_EQ(m_lines[0].type, LogType::Log);
}

TEST_F(LogTest, LevelFilterAndSeverities) {
  // At level 3 the debug and info calls are dropped, leaving the warning and the error as the two
  // lines.
  Log::setLogLevel(3);
  Log::Debug("d", "M");
  Log::Info("i", "M");
  Log::Waring("w", "M");
  Log::Error("e", "M");
  ASSERT_EQ(m_lines.size(), 2u);
  EXPECT_EQ(m_lines[0].type, LogType::Warning);
  EXPECT_EQ(m_lines[1].type, LogType::Error);
  Log::setLogLevel(0);
  // Just one of these two calls adds a line, as an error: the count goes from 2 to 3.
  Log::WriteLog(5, "M", "five");
  Log::WriteLog(6, "M", "six");
  ASSERT_EQ(m_lines.size(), 3u);
  EXPECT_EQ(m_lines[2].type, LogType::Error);
}

TEST_F(LogTest, FormattedVariants) {
  Log::Info("Net", "{0} of {1}", {1, 2});
  // With no arguments the format is written as it stands, placeholders included.
  Log::Info("Net", "{0} of {1}", {});
  // Index 3 with a single argument does not throw to the caller; the failure text becomes an error
  // line under the same module.
  Log::Info("Net", "{3}", {1});
  ASSERT_EQ(m_lines.size(), 3u);
  EXPECT_TRUE(m_lines[0].message.ends_with("[Net]1 of 2"));
  EXPECT_TRUE(m_lines[1].message.ends_with("[Net]{0} of {1}"));
  EXPECT_EQ(m_lines[2].type, LogType::Error);
  EXPECT_NE(m_lines[2].message.find("[Net]Index"), std::string::npos);
}

TEST_F(LogTest, FormattedValuesInTheDefaultFormat) {
  Log::Debug("M", "{0}|{1}|{2}|{3}|{4}|{0}", {0.1f, 'x', 2.5, true, "text"});
  // The format F2 and the width 5 have no effect: the values come out as plain "1 2".
  Log::Waring("M", "{0:F2} {1,5}", {1, 2});
  ASSERT_EQ(m_lines.size(), 2u);
  EXPECT_TRUE(m_lines[0].message.ends_with("[M]0.1|x|2.5|True|text|0.1")) << m_lines[0].message;
  EXPECT_TRUE(m_lines[1].message.ends_with("[M]1 2")) << m_lines[1].message;
  EXPECT_EQ(m_lines[1].type, LogType::Warning);
}

TEST_F(LogTest, MalformedFormatsWriteTheFailureAsAnError) {
  for (const char* format : {"{0", "{x}", "}", "{}"}) {
    m_lines.clear();
    Log::Debug("Fmt", format, {1});
    ASSERT_EQ(m_lines.size(), 1u) << format;
    EXPECT_EQ(m_lines[0].type, LogType::Error) << format;
    EXPECT_TRUE(m_lines[0].message.ends_with("[Fmt]Input string was not in a correct format.")) << format;
  }
  m_lines.clear();
  // Doubled braces stand for literal ones, so only the last placeholder takes the 7.
  Log::Info("Fmt", "{{0}} {0}", {7});
  ASSERT_EQ(m_lines.size(), 1u);
  EXPECT_TRUE(m_lines[0].message.ends_with("[Fmt]{0} 7"));
}

TEST_F(LogTest, LinesFromManyThreadsArriveWholeOnTheMainThread) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop changes it while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) Log::Info("T", "{0}-{1}", {t, i});
    });
  }
  for (auto& thread : threads) thread.join();
  // Even after the joins nothing has been delivered; the dispatch then brings all 4 x 100 lines,
  // and the full match on each shows that none were mixed together.
  EXPECT_TRUE(m_lines.empty());
  EngineLog::DispatchPending();
  ASSERT_EQ(m_lines.size(), 400u);
  const std::regex line(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d\[T\]\d-\d+)");
  for (const auto& captured : m_lines) EXPECT_TRUE(std::regex_match(captured.message, line)) << captured.message;
}

}  // namespace
}  // namespace coil::Halden
