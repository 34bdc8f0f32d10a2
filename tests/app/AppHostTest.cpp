/*
 * Runs the whole program headless on a tiny game and checks how it works with its host: ending the
 * game, scripted host messages, and refusal of bad host scripts. Each test writes its input files
 * to the fixture's folder, starts the program with Run, and judges it by exit code, output text
 * and written files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinyGame.h"
#include "support/TestScripts.h"

namespace coil::test {
namespace {

using AppHost = TinyGame;

// The scripts end the game on frame 5 of a run that would last 1000.
TEST_F(AppHost, EndGameEndsTheRunWithStatusZeroAndTheSummary) {
  // The end record is handed over before the end is requested. The assert catches a run that goes
  // past frame 5: with --fail-on-script-error, an error on frame 6 would show in the exit code.
  const auto script = folder.Write("end.lua", R"(
    local platform = Native.PlatformManager.GetInstance().CurPlatform
    Native.App.SetOnFrame(function(frame)
      if frame == 5 then
        platform:BeforeEndGameToApp('{"score":9}')
        platform:EndGameToApp()
      end
      assert(frame <= 5, "the run goes on after endGame")
    end)
  )");
  const CoilResult result =
      Run({"--headless", "--frames", "1000", "--fail-on-script-error", "--exec", script.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(Contains(result.out, R"(coil: game end record: {"score":9})")) << result.out;
  // The frame on which the game ends still counts, so the summary says 5 and not 4.
  EXPECT_TRUE(Contains(result.out, "coil: Tiny: 5 frames")) << result.out;
  EXPECT_TRUE(Contains(result.out, "entry updates 5")) << result.out;
  // The same record has to reach the data folder as well as the output.
  EXPECT_EQ(TempFolder::Read(folder / "data/gameEnd.json"), R"({"score":9})");
}

// A host script answers every advert id and sends every host message; the
// start record and the token come from the host too. The debug log is on,
// and the token shows nowhere in what coil writes.
TEST_F(AppHost, HostScriptDrivesEveryAdvertIdAndMessage) {
  folder.Write("record.json", R"({"uid":12})");
  std::string rules;
  // The ids 100 to 107 map to entries 0 to 7 of kMethods, so the loop bounds and the table have to
  // change together.
  for (int id = 100; id <= 107; ++id) {
    static const char* const kMethods[] = {
        "registerVideoAdRewardCallback", "registerVideoAdCacheFinish", "registerVideoAdLimited",
        "registerVideoAdClose",          "registerVideoAdNoAd",        "registerVideoAdComplete",
        "registerVideoAdonShow",         "registerVideoAdonBarClick"};
    // For id 100 this gives {"after": "registerVideoAdRewardCallback", "argument": 100, "send":
    // "OnAdCallback", "body": {"id": 100}}. The trailing comma is valid because more rules follow
    // in the file below.
    rules += R"({"after": ")" + std::string(kMethods[id - 100]) + R"(", "argument": )" + std::to_string(id) +
             R"(, "send": "OnAdCallback", "body": {"id": )" + std::to_string(id) + "}},\n";
  }
  // Rules with "after" wait for a call from the script, those with "frame" fire at a fixed frame.
  // The last rule names a node that does not exist, to test a message with no receiver.
  folder.Write("host.json", R"({"token": "tok-SECRET-4471", "battery": 33, "rules": [)" + rules + R"(
    {"after": "playVideoAd", "frames": 2, "send": "OnAdCallback", "body": {"played": true}},
    {"frame": 4, "send": "OnClickBack"},
    {"frame": 4, "send": "OnGetQRCode", "body": {"qr": 1}},
    {"frame": 4, "send": "OnShareCircleCompleted", "body": {"shared": 1}},
    {"frame": 4, "node": "Nowhere", "send": "OnAdCallback", "body": "lost"}
  ]})");
  const auto script = folder.Write("host.lua", ReadTestScript("app/lua/HostCalls.lua"));
  // Five frames are enough, as the latest message is due on frame 4.
  const CoilResult result = Run({"--headless", "--frames", "5", "--fail-on-script-error", "--log-level", "1",
                                 "--start-record", Path("record.json"), "--host-script", Path("host.json"),
                                 "--exec", script.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> expected = {R"(host message OnAppLaunched {"uid":12} on frame 0)", "battery 33"};
  for (int id = 100; id <= 107; ++id) {
    expected.push_back("host message OnAdCallback {\"id\":" + std::to_string(id) + "} on frame 2");
  }
  // The rule with "frames": 2 arrives on frame 3, one later than the rules without it. OnClickBack
  // has an empty body, which leaves two spaces before "on".
  expected.insert(expected.end(), {"host message OnTokenRefresh on frame 2",
                                   R"(host message OnAdCallback {"played":true} on frame 3)",
                                   "host message OnClickBack  on frame 4",
                                   R"(host message OnGetQRCode {"qr":1} on frame 4)",
                                   R"(host message OnShareCircleCompleted {"shared":1} on frame 4)"});
  // The added newline ties the match to the end of the line, so "battery 33" would not be
  // satisfied by "battery 331".
  for (const std::string& line : expected) EXPECT_TRUE(Contains(result.out, line + "\n")) << line << "\n" << result.out;
  // Shows that the token message does reach the log, which gives the search for the token below
  // something to look through.
  EXPECT_TRUE(Contains(result.err, "[OnTokenRefresh]")) << result.err;
  // A message for an unknown node is reported but does not fail the run: the exit code was 0
  // above.
  EXPECT_TRUE(Contains(result.err, "no node for the message 'OnAdCallback' for the node 'Nowhere'")) << result.err;
  // Searches both streams for a middle part of the token, so a partly printed token is found too.
  EXPECT_FALSE(Contains(result.out + result.err, "SECRET"));
}

TEST_F(AppHost, BadHostScriptIsAOneLineUsageError) {
  const struct {
    const char* content;  // null: no file
    const char* fault;
  } cases[] = {
      {nullptr, "cannot read the host script"},
      {"{", "not valid JSON"},
      {R"({"rules": [{"after": "playVideoAd"}]})", "rules[0]: needs \"send\""},
  };
  // Each case overwrites the same bad.json; none.json is never written, so the first case meets a
  // missing file.
  for (const auto& c : cases) {
    if (c.content != nullptr) folder.Write("bad.json", c.content);
    const std::string file = Path(c.content != nullptr ? "bad.json" : "none.json");
    const CoilResult result = Run({"--headless", "--frames", "1", "--host-script", file});
    EXPECT_EQ(result.exitCode, 2) << c.fault;
    // Exactly one line, so a usage error must not bring further messages with it.
    ASSERT_EQ(result.ErrLines().size(), 1u) << result.err;
    EXPECT_TRUE(Contains(result.err, c.fault)) << result.err;
  }
}

}  // namespace
}  // namespace coil::test
