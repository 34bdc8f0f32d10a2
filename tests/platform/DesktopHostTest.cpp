/*
 * Runs the platform layer against a DesktopHost that answers from a JSON script in place of a real
 * host app. The fixture installs that host in HostBridge and registers recorders on the current
 * platform; the tests call platform operations, run engine frames and compare what the recorders
 * collected. Scripted replies and the token arrive only when a later frame runs, while the start
 * record and the protocol version come back inside the call.
 */
#include "platform/DesktopHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "diag/Log.h"
#include "engine/AppPaths.h"
#include "platform/HostApi.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

// Every advert id answered through the script: each registration method,
// called with its id, sends OnAdCallback with that id on the next frame.
constexpr const char* kAdvertScript = R"({
  "battery": 61, "signalStatus": "4G", "signalLevel": 2, "hasVideoAd": false, "token": "tok-SECRET-77",
  "protocolVersion": "3.2",
  "rules": [
    {"after": "registerVideoAdRewardCallback", "argument": 100, "send": "OnAdCallback", "body": {"id": 100}},
    {"after": "registerVideoAdCacheFinish", "argument": 101, "send": "OnAdCallback", "body": {"id": 101}},
    {"after": "registerVideoAdLimited", "argument": 102, "send": "OnAdCallback", "body": {"id": 102}},
    {"after": "registerVideoAdClose", "argument": 103, "send": "OnAdCallback", "body": {"id": 103}},
    {"after": "registerVideoAdNoAd", "argument": 104, "send": "OnAdCallback", "body": {"id": 104}},
    {"after": "registerVideoAdComplete", "argument": 105, "send": "OnAdCallback", "body": {"id": 105}},
    {"after": "registerVideoAdonShow", "argument": 106, "send": "OnAdCallback", "body": {"id": 106}},
    {"after": "registerVideoAdonBarClick", "argument": 107, "send": "OnAdCallback", "body": {"id": 107}},
    {"after": "registerVideoAdComplete", "argument": 999, "send": "OnAdCallback", "body": "never"},
    {"after": "playVideoAd", "frames": 2, "send": "OnAdCallback", "body": {"event": "played"}},
    {"frame": 3, "send": "OnClickBack"},
    {"frame": 4, "send": "OnGetQRCode", "body": {"qr": "code"}},
    {"frame": 5, "send": "OnShareCircleCompleted", "body": {"shared": true}},
    {"frame": 5, "node": "NoSuchNode", "send": "OnAdCallback", "body": "lost"}
  ]})";

// The base constructor has already installed a RecordingHost; this one puts the desktop host in
// its place, and the base destructor brings back the host from before the test.
class DesktopHostTest : public test::PlatformFixture {
protected:
  DesktopHostTest() {
    Halden::Log::setLogLevel(0);
    // The persistent path is global and the game end record is written under it, so it points into
    // this test's own folder until the destructor resets it.
    AppPaths::SetPersistentDataPath(data.Path().string());
    std::string error;
    std::optional<HostScript> script = HostScript::Parse(kAdvertScript, error);
    EXPECT_TRUE(script) << error;
    DesktopHostSettings settings;
    settings.startRecord = R"({"room":"r1"})";
    settings.script = std::move(*script);
    settings.endGame = [this] { ++endGames; };
    settings.print = [this](const std::string& line) { printed.push_back(line); };
    desktop = std::make_shared<DesktopHost>(std::move(settings));
    HostBridge::Install(desktop);
    platform = Manager()->CurPlatform();
    for (const char* id : {"OnAppLaunched", "OnGetProtocolVersion", "OnTokenRefresh", "OnClickBack", "OnGetQRCode",
                           "OnShareCircleCompleted", "OnAdCallback"}) {
      // Both vectors grow together, so raised[i] arrived during frame raisedAtFrame[i].
      platform->Register(id, [this, id](std::string body) {
        raised.push_back(std::string(id) + ":" + body);
        raisedAtFrame.push_back(engine.FrameCount());
      });
    }
  }
  ~DesktopHostTest() override { AppPaths::Reset(); }

  test::TempFolder data;
  std::shared_ptr<DesktopHost> desktop;
  std::shared_ptr<BasePlatform> platform;
  std::vector<std::string> raised;
  std::vector<std::uint64_t> raisedAtFrame;
  std::vector<std::string> printed;
  int endGames = 0;
};

TEST_F(DesktopHostTest, EveryAdvertIdComesBackOnTheNextFrame) {
  engine.RunFrame(0.016);
  platform->RegisterVideoAdAllCallback(std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107});
  // Registering sends nothing by itself: the calls follow frame 1 and these rules wait one frame,
  // so the replies come in frame 2.
  EXPECT_TRUE(raised.empty());
  engine.RunFrame(0.016);
  std::vector<std::string> expected;
  for (int id = 100; id <= 107; ++id) expected.push_back("OnAdCallback:{\"id\":" + std::to_string(id) + "}");
  // The exact list also proves that the rule for argument 999 stayed quiet, since
  // registerVideoAdComplete was called with 105. The bodies lose the spaces they have in the
  // script.
  EXPECT_EQ(raised, expected);
  for (std::uint64_t frame : raisedAtFrame) EXPECT_EQ(frame, 2u);
  EXPECT_EQ(desktop->Calls().size(), 8u);
}

TEST_F(DesktopHostTest, RuleWaitsItsFrames) {
  engine.RunFrame(0.016);
  platform->PlayVideoAd();
  engine.RunFrame(0.016);
  // The rule waits 2 frames after a call made at frame 1, so frame 2 brings nothing and frame 3
  // brings the message.
  EXPECT_TRUE(raised.empty());
  engine.RunFrame(0.016);
  EXPECT_EQ(raised, std::vector<std::string>{"OnAdCallback:{\"event\":\"played\"}"});
}

TEST_F(DesktopHostTest, TimedRulesSendTheOtherHostMessages) {
  // Timed rules run only after Start: RuleWaitsItsFrames also reaches frame 3, but without Start,
  // and gets no OnClickBack.
  desktop->Start(engine);
  engine.RunFrames(5, 0.016);
  EXPECT_EQ(raised, (std::vector<std::string>{"OnClickBack:", "OnGetQRCode:{\"qr\":\"code\"}",
                                              "OnShareCircleCompleted:{\"shared\":true}"}));
  EXPECT_EQ(raisedAtFrame, (std::vector<std::uint64_t>{3, 4, 5}));
  // Two rules are due in frame 5. The one aimed at a missing node reaches no recorder and leaves
  // one log line, which names the node but not the body.
  EXPECT_EQ(LinesWith("NoSuchNode").size(), 1u);
  EXPECT_TRUE(LinesWith("lost").empty());
}

TEST_F(DesktopHostTest, TokenArrivesOnALaterFrameAndIsNeitherLoggedNorPrinted) {
  engine.RunFrame(0.016);
  platform->ToRefreshToken();
  EXPECT_TRUE(raised.empty());
  engine.RunFrame(0.016);
  EXPECT_EQ(raised, std::vector<std::string>{"OnTokenRefresh:tok-SECRET-77"});
  EXPECT_TRUE(LinesWith("SECRET").empty());
  for (const std::string& line : printed) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(DesktopHostTest, StartEndAndValues) {
  platform->StartGameFromApp();
  platform->GetProtocolVersion();
  EXPECT_EQ(raised, (std::vector<std::string>{"OnAppLaunched:{\"room\":\"r1\"}", "OnGetProtocolVersion:3.2"}));
  EXPECT_EQ(platform->NativeBattery(), 61);
  EXPECT_EQ(platform->NativeDeviceSignalStatus(), "4G");
  EXPECT_EQ(platform->NativeDeviceSignalLevel(), 2);
  EXPECT_FALSE(platform->IsHasVideoAd());
  desktop->SetBattery(5);
  desktop->SetHasVideoAd(true);
  EXPECT_EQ(platform->NativeBattery(), 5);
  EXPECT_TRUE(platform->IsHasVideoAd());
  EXPECT_TRUE(Manager()->IsRecrodPermission());

  platform->BeforeEndGameToApp(R"({"score":12})");
  EXPECT_EQ(test::TempFolder::Read(data / DesktopHost::kGameEndFile), R"({"score":12})");
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), R"(coil: game end record: {"score":12})");
  // Handing over the record writes and prints it but does not end the game; that takes
  // EndGameToApp.
  EXPECT_EQ(endGames, 0);
  platform->EndGameToApp();
  EXPECT_EQ(endGames, 1);
}

TEST_F(DesktopHostTest, WithoutAStartRecordTheGameGetsAnEmptyOne) {
  // The platform reaches its host through HostBridge, so the one fetched in the fixture now talks
  // to this second host, which has no start record.
  HostBridge::Install(std::make_shared<DesktopHost>(DesktopHostSettings{}));
  platform->StartGameFromApp();
  EXPECT_EQ(raised, std::vector<std::string>{"OnAppLaunched:{}"});
}

// Calls that no host app method fits fail as they would on a device.
TEST_F(DesktopHostTest, UnknownMethodsAndWrongTypesFail) {
  // The rows differ in what does not fit: an unknown method, a known method asked of the wrong
  // class, a 32-bit duration where 64 bits are expected, a battery level asked for as Long, and
  // arguments that kUpdateApk does not take.
  const HostCall cases[] = {
      {HostCall::Target::StaticMethod, HostApi::kActivityClass, "noSuchMethod", {}, HostType::Void},
      {HostCall::Target::StaticMethod, HostApi::kAdvertClass, HostApi::kEndGame, {}, HostType::Void},
      {HostCall::Target::StaticMethod, HostApi::kActivityClass, HostApi::kNativeDeviceVibrate,
       {std::int32_t{5}}, HostType::Void},
      {HostCall::Target::StaticMethod, HostApi::kActivityClass, HostApi::kNativeBattery, {}, HostType::Long},
      {HostCall::Target::StaticMethod, HostApi::kActivityClass, HostApi::kUpdateApk,
       {std::string("u"), std::string("v")}, HostType::Void},
  };
  for (const HostCall& call : cases) {
    EXPECT_THROW(HostBridge::Invoke(call), HostCallError) << call.Describe();
  }
}

TEST_F(DesktopHostTest, GameEndRecordThatCannotBeWrittenFails) {
  // The persistent path now names a plain file, so no record file can be created beneath it.
  AppPaths::SetPersistentDataPath(data.Write("a-file", "x").string());
  EXPECT_THROW(platform->BeforeEndGameToApp("{}"), HostCallError);
}

}  // namespace
}  // namespace coil
