/*
 * Checks how platform operations turn into host calls, log lines and messages to registered
 * callbacks. AndPlatform is compared with the calls and answers of a RecordingHost reached through
 * HostBridge; IosPlatform must leave that host alone, and BasePlatform shows the defaults and the
 * callback registry. Each test builds its platform as a local object, so callbacks registered in
 * one test do not reach the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "diag/Log.h"
#include "platform/AndPlatform.h"
#include "platform/IosPlatform.h"

namespace coil {
namespace {

// Spelled out here instead of taken from HostApi, so a change to a class name there shows up as a
// failed comparison.
constexpr const char* kActivity = "com.morvane.ambergate.tollandgame.TollandPlayerActivity";
constexpr const char* kAdvert = "com.morvane.ambergate.tollandgame.TollandADInterface";

// Builds a line in the form CallLines gives: class, dot, method and the arguments in brackets,
// such as the activity class followed by .refreshToken(0).
std::string Activity(const std::string& call) { return std::string(kActivity) + "." + call; }
std::string Advert(const std::string& call) { return std::string(kAdvert) + "." + call; }

class HostBindingsTest : public test::PlatformFixture {
protected:
  HostBindingsTest() { Halden::Log::setLogLevel(0); }

  // Registers a recorder for msgId on the platform.
  void Capture(BasePlatform& platform, const std::string& msgId) {
    // msgId is copied into the callback because the caller's string may be a temporary made from a
    // literal.
    platform.Register(msgId, [this, msgId](std::string body) { raised.push_back(msgId + ":" + body); });
  }

  std::vector<std::string> raised;
};

// Each Android operation: its base line, then exactly the host call it makes.
TEST_F(HostBindingsTest, AndroidOperationsCallTheHostClasses) {
  AndPlatform platform;
  const struct {
    const char* name;
    std::function<void()> run;
    // Empty for an operation that only writes its line on Android.
    std::vector<std::string> calls;
    const char* baseLine;
  } cases[] = {
      {"StartGameFromApp", [&] { platform.StartGameFromApp(); }, {Activity("getGameStartJson()")},
       "StartGameFromApp()"},
      {"BeforeEndGameToApp", [&] { platform.BeforeEndGameToApp("{\"score\":3}"); },
       {Activity("setGameEndJson({\"score\":3})")}, "BeforeEndGameToApp(jsonString={\"score\":3})"},
      {"EndGameToApp", [&] { platform.EndGameToApp(); }, {Activity("endGame()")}, "EndGameToApp()"},
      {"ToRefreshToken", [&] { platform.ToRefreshToken(); }, {Activity("refreshToken(0)")}, "ToRefreshToken()"},
      {"GetProtocolVersion", [&] { platform.GetProtocolVersion(); }, {Activity("getProtocolVersion()")},
       "GetProtocolVersion()"},
      {"GameShareSystem", [&] { platform.GameShareSystem("f", "b", "p", "d", true); }, {},
       "GameShareSystem(funId=f, btnId=b, path=p, data=d, param1=true)"},
      {"GetQRCode", [&] { platform.GetQRCode("q"); }, {}, "GetQRCode(data=q)"},
      {"ShareCircle", [&] { platform.ShareCircle("img", false); }, {}, "ShareCircle(imgLink=img, channelType=false)"},
      {"OpenGame", [&] { platform.OpenGame("g"); }, {}, "OpenGame(gameType=g)"},
      {"PreLoadVedioAd", [&] { platform.PreLoadVedioAd(); }, {Advert("preLoadVideoAD()")}, "PreLoadVedioAd()"},
      {"IsHasVideoAd", [&] { platform.IsHasVideoAd(); }, {Advert("isHasVideoAd()")}, "IsHasVideoAd()"},
      {"PlayVideoAd", [&] { platform.PlayVideoAd(); }, {Advert("playVideoAd()")}, "PlayVideoAd()"},
      {"PlayVideoAdOnline", [&] { platform.PlayVideoAdOnline(); }, {Advert("playVideoAdOnline()")},
       "PlayVideoAdOnline()"},
      {"ClickGameAdByPos", [&] { platform.ClickGameAdByPos("3"); }, {}, "ClickGameAdByPos(pos=3)"},
      {"NativeBattery", [&] { platform.NativeBattery(); }, {Activity("nativeBattery()")}, "NativeBattery()"},
      {"NativeDeviceSignalStatus", [&] { platform.NativeDeviceSignalStatus(); },
       {Activity("nativeDeviceSignalStatus()")}, "NativeDeviceSignalStatus()"},
      {"NativeDeviceSignalLevel", [&] { platform.NativeDeviceSignalLevel(); }, {Activity("nativeDeviceSignalLevel()")},
       "NativeDeviceSignalLevel()"},
  };
  for (const auto& c : cases) {
    // Both records start empty for each row, so the comparisons below see this operation alone and
    // an extra host call makes them fail.
    host->ClearCalls();
    lines.clear();
    c.run();
    EXPECT_EQ(host->CallLines(), c.calls) << c.name;
    // Raising a message without a handler adds its own line, under another module.
    const std::vector<std::string> baseLines = LinesWith("[BasePlatform]");
    ASSERT_EQ(baseLines.size(), 1u) << c.name;
    EXPECT_NE(baseLines[0].find(std::string("[BasePlatform]") + c.baseLine), std::string::npos) << baseLines[0];
  }
}

TEST_F(HostBindingsTest, AndroidAnswersComeFromTheHost) {
  AndPlatform platform;
  // Answers are set by method name and must hold the type the platform asks for, hence the
  // explicit std::int32_t; a wrong type makes the call throw, as FailingHostCallsFailTheOperation
  // shows.
  host->SetAnswer("isHasVideoAd", true);
  host->SetAnswer("nativeBattery", std::int32_t{37});
  host->SetAnswer("nativeDeviceSignalStatus", std::string("4G"));
  host->SetAnswer("nativeDeviceSignalLevel", std::int32_t{2});
  host->SetAnswer("getGameStartJson", std::string("{\"room\":1}"));
  host->SetAnswer("getProtocolVersion", std::string("3.1"));
  // The recorders must be in place first: both messages are raised during the calls below, and a
  // message without a callback is only logged.
  Capture(platform, "OnAppLaunched");
  Capture(platform, "OnGetProtocolVersion");
  EXPECT_TRUE(platform.IsHasVideoAd());
  EXPECT_EQ(platform.NativeBattery(), 37);
  EXPECT_EQ(platform.NativeDeviceSignalStatus(), "4G");
  EXPECT_EQ(platform.NativeDeviceSignalLevel(), 2);
  platform.StartGameFromApp();
  platform.GetProtocolVersion();
  EXPECT_EQ(raised, (std::vector<std::string>{"OnAppLaunched:{\"room\":1}", "OnGetProtocolVersion:3.1"}));
}

TEST_F(HostBindingsTest, VibrationPassesA64BitDurationWithoutALine) {
  AndPlatform platform;
  // The value, 9223372036854775802, needs the full width: cut to 32 bits it would become -6, and a
  // trip through double would round it up to 2^63.
  const std::int64_t duration = std::numeric_limits<std::int64_t>::max() - 5;
  platform.NativeDeviceVibrate(duration);
  ASSERT_EQ(host->Calls().size(), 1u);
  const HostCall& call = host->Calls()[0];
  EXPECT_EQ(call.method, "nativeDeviceVibrate");
  ASSERT_EQ(call.arguments.size(), 1u);
  // std::get throws if the argument was stored as another type, so the width is checked along with
  // the value.
  EXPECT_EQ(std::get<std::int64_t>(call.arguments[0]), duration);
  EXPECT_TRUE(lines.empty());
}

TEST_F(HostBindingsTest, EveryAdvertIdRegistersItsMethodWithItsOwnId) {
  AndPlatform platform;
  const std::vector<std::pair<int, const char*>> ids = {
      {100, "registerVideoAdRewardCallback"}, {101, "registerVideoAdCacheFinish"}, {102, "registerVideoAdLimited"},
      {103, "registerVideoAdClose"},          {104, "registerVideoAdNoAd"},        {105, "registerVideoAdComplete"},
      {106, "registerVideoAdonShow"},         {107, "registerVideoAdonBarClick"}};
  std::vector<int> all;
  std::vector<std::string> expected;
  for (const auto& [id, method] : ids) {
    all.push_back(id);
    expected.push_back(Advert(std::string(method) + "(" + std::to_string(id) + ")"));
  }
  // Equal sizes, together with all eight ids registering below, mean that the platform knows no id
  // that this table leaves out.
  EXPECT_EQ(platform.adMethodNameDic().size(), ids.size());
  platform.RegisterVideoAdAllCallback(all);
  EXPECT_EQ(host->CallLines(), expected);

  host->ClearCalls();
  // A shorter list registers only its own ids; the host was cleared so that the first eight calls
  // do not count.
  platform.RegisterVideoAdAllCallback(std::vector<int>{100, 105});
  EXPECT_EQ(host->CallLines(), (std::vector<std::string>{Advert("registerVideoAdRewardCallback(100)"),
                                                         Advert("registerVideoAdComplete(105)")}));
}

TEST_F(HostBindingsTest, AdvertRegistrationEdgeCases) {
  AndPlatform platform;
  platform.RegisterVideoAdAllCallback(std::nullopt);
  platform.RegisterVideoAdAllCallback(std::vector<int>{});
  EXPECT_TRUE(host->Calls().empty());
  // A missing list and an empty one each still write the base line, though neither reaches the
  // host.
  EXPECT_EQ(LinesWith("RegisterVideoAdAllCallback").size(), 2u);

  // An unknown id stops the walk: the ids before it are registered, those after not.
  EXPECT_THROW(platform.RegisterVideoAdAllCallback(std::vector<int>{101, 99, 102}), std::out_of_range);
  // 101 was registered before 99 threw and is not taken back; 102 was never reached.
  EXPECT_EQ(host->CallLines(), std::vector<std::string>{Advert("registerVideoAdCacheFinish(101)")});
}

TEST_F(HostBindingsTest, IosCallsNothingAndAnswersItsOwnValues) {
  IosPlatform platform;
  Capture(platform, "OnAppLaunched");
  Capture(platform, "OnGetProtocolVersion");
  platform.StartGameFromApp();
  platform.GetProtocolVersion();
  platform.EndGameToApp();
  platform.PlayVideoAd();
  platform.RegisterVideoAdAllCallback(std::vector<int>{100});
  platform.NativeDeviceVibrate(20);
  EXPECT_FALSE(platform.IsHasVideoAd());
  EXPECT_EQ(platform.NativeBattery(), 0);
  EXPECT_EQ(platform.NativeDeviceSignalStatus(), "Wifi");
  EXPECT_EQ(platform.NativeDeviceSignalLevel(), 0);
  EXPECT_TRUE(host->Calls().empty());
  // The two recorders prove that iOS raises no message either, not even one with an empty body.
  EXPECT_TRUE(raised.empty());
}

TEST_F(HostBindingsTest, BaseDefaults) {
  BasePlatform platform;
  EXPECT_FALSE(platform.IsHasVideoAd());
  EXPECT_EQ(platform.NativeBattery(), 100);
  EXPECT_EQ(platform.NativeDeviceSignalStatus(), "");
  EXPECT_EQ(platform.NativeDeviceSignalLevel(), 4);
  // Drops what the queries above logged, so the check covers vibration alone.
  lines.clear();
  platform.NativeDeviceVibrate(5);
  EXPECT_TRUE(lines.empty());
}

TEST_F(HostBindingsTest, FailingHostCallsFailTheOperation) {
  AndPlatform platform;
  // With no host installed the call must throw, not pass quietly. The same recording host goes
  // back in before the next case needs it.
  HostBridge::Install(nullptr);
  EXPECT_THROW(platform.EndGameToApp(), HostCallError);
  HostBridge::Install(host);
  // A host that answers the wrong type is a failure too, not a zero.
  host->SetAnswer("nativeBattery", std::string("full"));
  EXPECT_THROW(platform.NativeBattery(), HostCallError);
}

TEST_F(HostBindingsTest, FirstRegisteredCallbackStays) {
  BasePlatform platform;
  platform.Register("OnAdCallback", [this](std::string body) { raised.push_back("first:" + body); });
  platform.Register("OnAdCallback", [this](std::string body) { raised.push_back("second:" + body); });
  // The second Register is ignored, so x reaches the first callback only. After UnRegister the id
  // is free again, and the third callback takes it and receives y.
  platform.InvokeCallback("OnAdCallback", "x");
  EXPECT_EQ(raised, std::vector<std::string>{"first:x"});
  platform.UnRegister("OnAdCallback");
  platform.Register("OnAdCallback", [this](std::string body) { raised.push_back("third:" + body); });
  platform.InvokeCallback("OnAdCallback", "y");
  EXPECT_EQ(raised, (std::vector<std::string>{"first:x", "third:y"}));
}

TEST_F(HostBindingsTest, MissingCallbackWritesOnlyItsLine) {
  BasePlatform platform;
  platform.InvokeCallback("OnGetQRCode", "{\"secret\":1}");
  ASSERT_EQ(lines.size(), 1u);
  // This tag differs from the [BasePlatform] of the operation lines, so the table test does not
  // count this line as a base line. The id may be logged, but the body must not be.
  EXPECT_NE(lines[0].find("[BasePlatfom]SDK Callback Invoked not found  OnGetQRCode"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("secret"), std::string::npos);
}

// A callback that unregisters itself while it runs.
TEST_F(HostBindingsTest, CallbackMayUnregisterItself) {
  BasePlatform platform;
  std::string seen;
  platform.Register("OnClickBack", [&platform, &seen](std::string body) {
    // The lambda goes on using its captures and body after its entry is removed, so InvokeCallback
    // has to keep the function alive until it returns.
    platform.UnRegister("OnClickBack");
    seen = "ran:" + body;
  });
  platform.InvokeCallback("OnClickBack", "b");
  EXPECT_EQ(seen, "ran:b");
  EXPECT_TRUE(platform.registeredAction().empty());
}

}  // namespace
}  // namespace coil
