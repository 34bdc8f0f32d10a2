#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "TinyGame.h"

namespace coil::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 60s;

// An entry that, once it starts, writes into `marker` whether the console
// shows and whether one of its entries names its own script; with `quit` it
// then ends the run.
std::string Entry(const std::string& marker, bool quit) {
  return "local Main = {}\n"
         "function Main:Start()\n"
         "  local console, named = Native.Halden.Console, \"\"\n"
         "  for _, entry in ipairs(console.logs) do\n"
         "    if entry.message:find(\"tiny.Main:2:\", 1, true) then named = \", error listed\" end\n"
         "  end\n"
         "  local file = assert(io.open(\"" + marker + "\", \"w\"))\n"
         "  file:write((console.GetInstance().isVisible and \"console shown\" or \"console hidden\") .. named)\n"
         "  file:close()\n" +
         (quit ? "  Native.App.Quit(0)\n" : "") +
         "end\n"
         "return Main\n";
}

bool WaitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

using AppWatch = TinyGame;

// The run goes on through a broken script: the next good one is loaded in a
// fresh environment, and the error was shown in the console.
TEST_F(AppWatch, AChangedScriptReloadsTheSceneAndABrokenOneWaitsForTheFix) {
  const std::string first = Path("first-started"), fixed = Path("fixed-started");
  Write("LuaScripts/tiny/Main.lua", Entry(first, false));
  std::future<CoilResult> run = std::async(std::launch::async, [this] {
    return Run({"--headless", "--watch", "--wall-seconds", "120"});
  });
  // The script creates the marker before it writes it: wait for the words.
  ASSERT_TRUE(WaitFor([&] { return !TempFolder::Read(first).empty(); }));
  EXPECT_EQ(TempFolder::Read(first), "console hidden");

  Write("LuaScripts/tiny/Main.lua", "local Main = {\nreturn Main\n");
  const fs::path err = folder / "scratch/coil.err";
  ASSERT_TRUE(WaitFor([&] { return Contains(TempFolder::Read(err), "tiny.Main:2: unexpected symbol"); }))
      << TempFolder::Read(err);

  Write("LuaScripts/tiny/Main.lua", Entry(fixed, true));
  ASSERT_EQ(run.wait_for(kPatience), std::future_status::ready);
  const CoilResult result = run.get();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(TempFolder::Read(fixed), "console shown, error listed");
  EXPECT_TRUE(Contains(result.out, "coil: a script changed, reloading the scene")) << result.out;
}

// Without --watch the same broken entry ends the run at once.
TEST_F(AppWatch, ABrokenEntryEndsARunThatDoesNotWatch) {
  Write("LuaScripts/tiny/Main.lua", "local Main = {\nreturn Main\n");
  const CoilResult result = Run({"--headless", "--frames", "5"});
  EXPECT_EQ(result.exitCode, 1);
  const CoilResult watched = Run({"--headless", "--frames", "5", "--watch"});
  EXPECT_EQ(watched.exitCode, 0) << watched.err;
}

}  // namespace
}  // namespace coil::test
