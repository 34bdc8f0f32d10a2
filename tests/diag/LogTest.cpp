#include "diag/Log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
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
  Log::setLogLevel(3);
  Log::Debug("d", "M");
  Log::Info("i", "M");
  Log::Waring("w", "M");
  Log::Error("e", "M");
  ASSERT_EQ(m_lines.size(), 2u);
  EXPECT_EQ(m_lines[0].type, LogType::Warning);
  EXPECT_EQ(m_lines[1].type, LogType::Error);
  Log::setLogLevel(0);
  Log::WriteLog(5, "M", "five");
  Log::WriteLog(6, "M", "six");
  ASSERT_EQ(m_lines.size(), 3u);
  EXPECT_EQ(m_lines[2].type, LogType::Error);
}

TEST_F(LogTest, FormattedVariants) {
  Log::Info("Net", "{0} of {1}", {1, 2});
  Log::Info("Net", "{0} of {1}", {});
  Log::Info("Net", "{3}", {1});
  ASSERT_EQ(m_lines.size(), 3u);
  EXPECT_TRUE(m_lines[0].message.ends_with("[Net]1 of 2"));
  EXPECT_TRUE(m_lines[1].message.ends_with("[Net]{0} of {1}"));
  EXPECT_EQ(m_lines[2].type, LogType::Error);
  EXPECT_NE(m_lines[2].message.find("[Net]Index"), std::string::npos);
}

}  // namespace
}  // namespace coil::Halden
