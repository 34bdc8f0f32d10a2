#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bind/ErrorSink.h"

namespace coil::Script::Testing {
namespace {

// An error goes to the installed sink, else to the default, else (no script
// host in the program) to standard error; emptying a sink falls back a step.
TEST(ErrorSinkTest, ReportsToTheSinkElseTheDefaultElseStandardError) {
  std::vector<std::string> installed, fallback;
  ErrorSink previous = SetErrorSink({});

  ::testing::internal::CaptureStderr();
  ReportScriptError("nobody listens");
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("nobody listens"));

  SetDefaultErrorSink([&fallback](std::string_view message) { fallback.emplace_back(message); });
  ReportScriptError("to the default");
  SetErrorSink([&installed](std::string_view message) { installed.emplace_back(message); });
  ReportScriptError("to the sink");
  SetErrorSink({});
  ReportScriptError("to the default again");
  SetDefaultErrorSink({});

  EXPECT_THAT(installed, ::testing::ElementsAre("to the sink"));
  EXPECT_THAT(fallback, ::testing::ElementsAre("to the default", "to the default again"));
  SetErrorSink(std::move(previous));
}

}  // namespace
}  // namespace coil::Script::Testing
