#include <gtest/gtest.h>

#include <filesystem>

#include "HostFixture.h"

namespace coil::test {
namespace {

// Runs tests/lua/script_host/<name>_test.lua as the module
// "script_host.<name>_test". A script may return { frames = n, check = f }:
// the test then runs n frames and calls f.
class LuaScriptsTest : public HostFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(LuaScriptsTest, Passes) {
  ASSERT_TRUE(Run("script_test = require('script_host." + GetParam() + "')"));
  const int frames = Eval<int>("type(script_test) == 'table' and script_test.frames or 0");
  engine.RunFrames(frames, 0.02);
  EXPECT_TRUE(Run("if type(script_test) == 'table' and script_test.check then script_test.check() end"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

std::vector<std::string> ScriptTests() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(COIL_SOURCE_DIR "/tests/lua/script_host")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".lua" && stem.ends_with("_test")) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, LuaScriptsTest, ::testing::ValuesIn(ScriptTests()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace coil::test
