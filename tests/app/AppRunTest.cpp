/*
 * Plays a small game in the coil executable, run as a child process, and checks whole runs from
 * the outside: exit code, printed lines, screenshots and folders. The fixture writes a working
 * game first; a test may then replace its entry script, add a script for --exec or delete files
 * before it calls Run. What the scripts print is the evidence for the order of events inside the
 * run. Exit code 0 means a normal end, 1 a script failure that stops or fails the run, and other
 * values come from the scripts themselves. Runs within one test share the game folder and the data
 * path, so their order can matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "TinyGame.h"
#include "support/LoopbackHttpServer.h"

namespace coil::test {
namespace {

using AppRun = TinyGame;

// Nothing here creates "shots" or "data/upd" beforehand, so the run has to make both folders
// itself.
TEST_F(AppRun, TinyGameRunsHeadlessAndWritesItsScreenshot) {
  const CoilResult result = Run({"--headless", "--frames", "30", "--size", "320x200", "--screenshot",
                                 Path("shots/end.png")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Contains(result.out, "entry awake\nentry start\n")) << result.out;
  // The entry prints this from OnDestroy, so the line shows both that Update ran once per frame
  // and that the entry is destroyed before the process ends.
  EXPECT_TRUE(Contains(result.out, "entry updates 30")) << result.out;
  // With the default clocks, six frames carry five fixed steps: 30 / 6 * 5 = 25.
  EXPECT_TRUE(Contains(result.out, "coil: Tiny: 30 frames, 25 fixed steps")) << result.out;
  EXPECT_TRUE(Contains(result.out, "coil: screenshot: " + Path("shots/end.png"))) << result.out;
  EXPECT_TRUE(Contains(result.out, "coil: script errors: 0")) << result.out;
  EXPECT_EQ(PngSize(folder / "shots/end.png"), std::make_pair(320u, 200u));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "data/upd"));
}

TEST_F(AppRun, WithoutDisplayItRunsHeadlessWithANote) {
  const CoilResult result = Run({"--frames", "2"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // RunCoil takes the display variables out of the child's environment, which brings on the note.
  // It must be the only line on standard error.
  ASSERT_EQ(result.ErrLines().size(), 1u) << result.err;
  EXPECT_TRUE(Contains(result.err, "running headless")) << result.err;
}

TEST_F(AppRun, FrameTimeAndFixedRateSetTheClocks) {
  // The frame time is in milliseconds and the rate in steps per second: 1 s / 10 ms gives 100
  // frames, and 1 s at 20 per second gives 20 fixed steps.
  const CoilResult result = Run({"--headless", "--seconds", "1", "--frame-time", "10", "--fixed-rate", "20"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Contains(result.out, "coil: Tiny: 100 frames, 20 fixed steps, 1.00 s of game time")) << result.out;
}

// The wall seconds of the summary's "... s of game time in W s" part.
double SummaryWallSeconds(const std::string& out) {
  std::smatch match;
  // A summary without this part yields -1, which fails the caller's lower bound instead of passing
  // as a short run.
  if (!std::regex_search(out, match, std::regex(R"(s of game time in ([0-9.]+) s)"))) return -1.0;
  return std::stod(match[1].str());
}

TEST_F(AppRun, WallSecondsEndTheRunInRealTimeOrWithTheFramesFirst) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
  };
  // In the second case a frame lasts 1 s of game time, so a limit of 20 s would stop the run after
  // 20 frames, possibly well before 0.3 s on the wall clock.
  const std::vector<Case> cases = {
      {{"--headless", "--wall-seconds", "0.3"}, {}},
      // Beyond the default 20 s of game time, which --wall-seconds alone lifts.
      {{"--headless", "--wall-seconds", "0.3", "--frame-time", "1000"}, {}},
      {{"--window", "--wall-seconds", "0.3", "--size", "160x120"}, {{"SDL_VIDEODRIVER", "dummy"}}},
  };
  for (const Case& c : cases) {
    // First and last argument together tell the cases apart: "--headless 0.3", "--headless 1000"
    // and "--window 160x120".
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const CoilResult result = Run(c.args, c.env);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Only a lower bound is checked, so a slow machine does not fail the test.
    EXPECT_GE(SummaryWallSeconds(result.out), 0.3) << result.out;
  }
  // Four frames are done long before 600 s have passed, so the frame limit has to be the one that
  // ends this run.
  const CoilResult framesFirst = Run({"--headless", "--frames", "4", "--wall-seconds", "600"});
  ASSERT_EQ(framesFirst.exitCode, 0) << framesFirst.err;
  EXPECT_TRUE(Contains(framesFirst.out, "coil: Tiny: 4 frames,")) << framesFirst.out;
}

TEST_F(AppRun, ScreenshotEveryNFramesGoesIntoItsFolder) {
  const CoilResult result =
      Run({"--headless", "--frames", "25", "--size", "64x48", "--screenshot-every", "10", Path("every")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(PngSize(folder / "every/frame_000010.png"), std::make_pair(64u, 48u));
  EXPECT_EQ(PngSize(folder / "every/frame_000020.png"), std::make_pair(64u, 48u));
  // 25 frames hold two multiples of 10, frames 10 and 20. The end of the run adds no picture of
  // its own.
  EXPECT_FALSE(std::filesystem::exists(folder / "every/frame_000030.png"));
}

TEST_F(AppRun, WindowRunsFramesAndTakesItsScreenshot) {
  // SDL's dummy video driver gives a window without a display.
  const CoilResult result = Run({"--window", "--frames", "5", "--size", "160x120", "--screenshot",
                                 Path("window.png")},
                                {{"SDL_VIDEODRIVER", "dummy"}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Contains(result.out, "coil: Tiny: 5 frames")) << result.out;
  EXPECT_EQ(PngSize(folder / "window.png"), std::make_pair(160u, 120u));
}

TEST_F(AppRun, ExecRunsInTheGameEnvironmentThenFramesGoOn) {
  folder.Write("record.json", R"({"uid": 12})");
  // A failed assert is an error in the --exec script and ends the run with exit code 1, so the
  // exit code check below also covers the node lookups.
  const auto script = folder.Write("check.lua", R"(
    for _, path in ipairs({"RUV", "RUV/UI/UICamera", "RUV/UI/UIRoot", "Main Camera", "Main"}) do
      assert(Native.Node.Find(path), path .. " is missing")
    end
    print("start record " .. Native.App.startRecord)
    print("options " .. Native.App.gameOptions)
    print("random " .. math.random(1 << 30))
  )");
  // Only the seed differs between calls, so a changed random number can come from nothing else.
  const auto run = [&](const std::string& seed) {
    return Run({"--headless", "--frames", "4", "--seed", seed, "--start-record", Path("record.json"), "--exec",
                script.string()});
  };
  const CoilResult first = run("42");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_TRUE(Contains(first.out, R"(start record {"uid": 12})")) << first.out;
  EXPECT_TRUE(Contains(first.out, R"(options {"mapType":1})")) << first.out;
  EXPECT_TRUE(Contains(first.out, "entry updates 4")) << first.out;
  // Twenty characters hold "random " (7), up to ten digits for a number no greater than 1 << 30,
  // and the newline. Any rest is the start of the following output. If the line were missing,
  // substr would throw std::out_of_range.
  const auto randomLine = [](const std::string& out) { return out.substr(out.find("random "), 20); };
  EXPECT_EQ(randomLine(run("42").out), randomLine(first.out));
  EXPECT_NE(randomLine(run("43").out), randomLine(first.out));
}

TEST_F(AppRun, ExecFrameHookRunsOnceEveryFrameAfterTheEntryUntilAReset) {
  Write("LuaScripts/tiny/Main.lua", R"(
    local Main = {}
    function Main:Update() print("entry update " .. Native.Time.frameCount) end
    return Main
  )");
  // The hook resets the environment from within frame 3. It was set in the old environment, so
  // frames 4 and 5 must pass without it while the reloaded entry goes on updating.
  const auto script = folder.Write("hook.lua", R"(
    Native.App.SetOnFrame(function(frame, deltaTime)
      print(string.format("hook %d %.4f", frame, deltaTime))
      if frame == 3 then Native.CSLuaEnvComponent.Create():ResetLuaEnvAndLoadScene("start", "") end
    end)
  )");
  const CoilResult result = Run({"--headless", "--frames", "5", "--frame-time", "20", "--exec", script.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // One unbroken piece of output proves the order within each frame, entry first and hook second.
  // It also shows that frameCount goes on from 3 to 4 across the reset, and that 20 ms arrives as
  // 0.0200 s.
  EXPECT_TRUE(Contains(result.out, "entry update 1\nhook 1 0.0200\nentry update 2\nhook 2 0.0200\n"
                                   "entry update 3\nhook 3 0.0200\nentry update 4\nentry update 5\n"))
      << "the reset's new start scene has an empty hook\n" << result.out;
  EXPECT_FALSE(Contains(result.out, "hook 4")) << result.out;
}

TEST_F(AppRun, RemoteLuaTakesEveryScriptFromTheAddress) {
  // With the local scripts gone, only the server can supply the bootstrap and the entry.
  std::filesystem::remove_all(folder / "game/LuaScripts");
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& request, int) {
    // The question mark is part of the prefix, so a request without a query string gets the 404
    // below.
    if (request.target.starts_with("/scripts/LuaScripts/engine/LuaCSBridge.lua?")) {
      return LoopbackHttpServer::Response::Ok(kTinyBootstrap);
    }
    if (request.target.starts_with("/scripts/LuaScripts/tiny/Main.lua?")) {
      return LoopbackHttpServer::Response::Ok(kTinyEntry);
    }
    return LoopbackHttpServer::Response::Status(404);
  });
  const CoilResult result = Run({"--headless", "--frames", "3", "--remote-lua", server.Url("/scripts")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Contains(result.out, "entry awake")) << result.out;
  // Two scripts, two requests: neither is fetched twice, and no other file is asked for.
  EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(AppRun, ExecErrorExitsOneWithItsTraceback) {
  const auto script = folder.Write("fails.lua", "local function inner() error('exec went wrong') end\ninner()\n");
  const CoilResult result = Run({"--headless", "--frames", "10", "--exec", script.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(Contains(result.err, "fails.lua:1: exec went wrong")) << result.err;
  EXPECT_TRUE(Contains(result.err, "stack traceback:")) << result.err;
  EXPECT_TRUE(Contains(result.err, "in local 'inner'")) << result.err;
  EXPECT_FALSE(Contains(result.out, "coil: Tiny:")) << "no frames run after the error";
}

TEST_F(AppRun, ScriptsCanEndTheRunWithAnExitStatus) {
  Write("LuaScripts/tiny/Main.lua", R"(
    local Main = {}
    function Main:Update() Native.App.Quit(3) end
    return Main
  )");
  const CoilResult result = Run({"--headless", "--frames", "100"});
  EXPECT_EQ(result.exitCode, 3) << result.err;
  // The frame that calls Quit still counts, so the summary reports 1 frame rather than 0.
  EXPECT_TRUE(Contains(result.out, "coil: Tiny: 1 frames")) << result.out;
}

TEST_F(AppRun, ApplicationQuitEndsTheRunToo) {
  // frameCount is 1 in the first Update, so the condition holds in the second frame and the
  // summary reports 2 frames.
  Write("LuaScripts/tiny/Main.lua", R"(
    local Main = {}
    function Main:Update() if Native.Time.frameCount == 2 then Native.Application.Quit(4) end end
    return Main
  )");
  const CoilResult result = Run({"--headless", "--frames", "100"});
  EXPECT_EQ(result.exitCode, 4) << result.err;
  EXPECT_TRUE(Contains(result.out, "coil: Tiny: 2 frames")) << result.out;
}

// Three failures that build on each other: the entry raises an error, then its file is gone, then
// the bootstrap is gone too. The entry stays missing in the last run, yet the error must name the
// bootstrap. Removing the bootstrap first would hide the missing entry from the second run.
TEST_F(AppRun, EntryCreationErrorStopsTheGame) {
  Write("LuaScripts/tiny/Main.lua", R"(
    local Main = {}
    function Main:Awake() error("entry cannot wake") end
    return Main
  )");
  const CoilResult result = Run({"--headless", "--frames", "10"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(Contains(result.err, "the entry script 'tiny.Main' failed")) << result.err;
  EXPECT_TRUE(Contains(result.err, "entry cannot wake")) << result.err;
  EXPECT_TRUE(Contains(result.err, "stack traceback:")) << result.err;

  std::filesystem::remove(folder / "game/LuaScripts/tiny/Main.lua");
  const CoilResult missing = Run({"--headless", "--frames", "10"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(Contains(missing.err, "LuaScripts/tiny/Main.lua")) << missing.err;

  std::filesystem::remove(folder / "game/LuaScripts/engine/LuaCSBridge.lua");
  const CoilResult noBootstrap = Run({"--headless", "--frames", "10"});
  EXPECT_EQ(noBootstrap.exitCode, 1);
  EXPECT_TRUE(Contains(noBootstrap.err, "engine.LuaCSBridge")) << noBootstrap.err;
}

TEST_F(AppRun, ScriptErrorsWhileRunningAreCountedAndCanFailTheRun) {
  Write("LuaScripts/tiny/Main.lua", R"(
    local Main = {}
    function Main:Update() error("update went wrong") end
    return Main
  )");
  // Update fails in each of the 3 frames, which gives the count of 3. Without
  // --fail-on-script-error such errors leave the exit code at 0.
  const CoilResult counted = Run({"--headless", "--frames", "3", "--log-level", "5"});
  EXPECT_EQ(counted.exitCode, 0) << counted.err;
  EXPECT_TRUE(Contains(counted.out, "coil: script errors: 3")) << counted.out;

  const CoilResult failed = Run({"--headless", "--frames", "3", "--fail-on-script-error"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_TRUE(Contains(failed.err, "update went wrong")) << failed.err;
}

}  // namespace
}  // namespace coil::test
