#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameDescription.h"
#include "app/GameRun.h"
#include "app/GameScripts.h"
#include "app/StartScene.h"
#include "engine/AppPaths.h"
#include "engine/EngineLog.h"
#include "events/EventAction.h"
#include "events/EventCenter.h"
#include "events/NotificationManager.h"
#include "script/host/CSLuaBridge.h"
#include "DemoRunFixture.h"
#include "support/TempFolder.h"
#include "support/TestScripts.h"

namespace coil::test {
namespace {

namespace fs = std::filesystem;

using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr double kFrameTime = 1.0 / 60.0;
// Two seconds of a match.
constexpr int kMatchFrames = 120;

// A match with snakes, food and items, the HUD, the notification pump and
// the managers under RUV, whose script environment's ReferenceLedger the
// tests read.
class DemoReferencesTest : public DemoRunFixture {};

// A script component with what scripts hold besides the match: a notification
// subscription, an event listener and a tween's completion callback, which
// its OnDestroy gives up, and a wait of YieldAndCallback, which goes with the
// component. Chunks add it with AddExtras(parentNode).
std::string ExtrasScript() { return ReadTestScript("demo/lua/Extras.lua"); }

// A reset destroys the script components under RUV while the environment
// still exists and disposes it while the old start scene (its entry
// component, the match's nodes) is still loaded; once the new scene has
// replaced it and its match has begun, nothing holds anything of the old
// environment. (Until the new match sets its own, the persistent GameCS keeps
// the old scene's frame callback, which it can no longer call.) Then the new
// environment, with components in the scene too: once the scene is
// destroyed, only the bridge's own entry points are left, and disposing it
// clears them.
TEST_F(DemoReferencesTest, NoReferenceOutlivesAResetOrTheDestroyedScene) {
  Engine& engine = run->GetEngine();
  ASSERT_TRUE(CSLuaBridge::luaEnv()->DoString(ExtrasScript() + "AddExtras(Native.Node.Find('RUV'))", "extras"));
  engine.RunFrames(kMatchFrames, kFrameTime);
  const std::shared_ptr<const Script::EnvToken> old = Environment();
  EXPECT_GT(old->references.HeldCount(), 10u) << "a match holds tables and callbacks";
  ASSERT_TRUE(CSLuaBridge::luaEnv()->DoString(
      "Native.CSLuaEnvComponent.Create():ResetLuaEnvAndLoadScene('start', '')", "test"));
  engine.RunFrames(2, kFrameTime);
  ASSERT_FALSE(old->IsAlive());
  EXPECT_THAT(old->references.Held(), IsEmpty());

  ASSERT_TRUE(CSLuaBridge::luaEnv()->DoString(
      ExtrasScript() + "AddExtras(Native.Node.Find('RUV')) AddExtras(nil)", "extras"));
  engine.RunFrames(kMatchFrames, kFrameTime);
  const std::shared_ptr<const Script::EnvToken> current = Environment();
  EXPECT_GT(current->references.HeldCount(), 10u) << "the new match runs";
  run.reset();  // every component goes, its script's OnDestroy ending the match
  EXPECT_THAT(current->references.Held(),
              UnorderedElementsAre("CSLuaBridge.NewLuaComponent (function)", "CSLuaBridge.GetComponentName (function)",
                                   "CSLuaBridge.IsKindOf (function)"));
  CSLuaBridge::Dispose();
  EXPECT_THAT(current->references.Held(), IsEmpty());
}

// A script component on a node of the scene that listens on the bus and on
// EventCenter: the scene load of a reset destroys it after its environment is
// gone, so it can never give those up. Chunks add it with AddSceneListener().
constexpr const char* kSceneListener = R"(
  local Listener = class()
  function Listener:Awake()
    Native.Tarnvik.NotificationManager.Instance:Subscribe("scene.tick", self.OnTick, self)
    Native.EventCenter.GetInstance():On("scene.ping", self.OnPing, self)
  end
  function Listener:OnTick() end
  function Listener:OnPing() end
  package.preload["test.SceneListener"] = function() return Listener end
  function AddSceneListener()
    Native.GameObjectLuaCompExt.AddComponentLua(Native.Node.Create("SceneListener"), "test.SceneListener")
  end
)";

// Every reset leaves the scene component's listeners behind, uncallable; the
// next registration under their names drops them, so the bus's and
// EventCenter's lists stay one listener long and the ended environments'
// ledgers empty.
TEST_F(DemoReferencesTest, ListenersThatEndedEnvironmentsLeaveBehindDoNotPileUp) {
  constexpr int kResets = 4;
  Engine& engine = run->GetEngine();
  const auto pings = [] {
    const auto action = std::dynamic_pointer_cast<EventAction<>>(EventCenter::GetInstance()->Find("scene.ping"));
    return action ? action->ListenerCount() : 0u;
  };
  std::vector<std::size_t> ticks;
  std::vector<std::size_t> pinged;
  std::vector<std::shared_ptr<const Script::EnvToken>> ended;
  for (int reset = 0; reset < kResets; ++reset) {
    ASSERT_TRUE(Run(std::string(kSceneListener) + "AddSceneListener()"));
    engine.RunFrames(kMatchFrames / 4, kFrameTime);
    ticks.push_back(Tarnvik::NotificationManager::Instance()->SubscriberCount("scene.tick"));
    pinged.push_back(pings());
    ended.push_back(Environment());
    ASSERT_TRUE(Reset());
    engine.RunFrames(2, kFrameTime);
    ASSERT_FALSE(ended.back()->IsAlive());
  }
  ASSERT_TRUE(Run(std::string(kSceneListener) + "AddSceneListener()"));
  EXPECT_THAT(ticks, Each(1u));
  EXPECT_THAT(pinged, Each(1u));
  EXPECT_EQ(Tarnvik::NotificationManager::Instance()->SubscriberCount("scene.tick"), 1u);
  EXPECT_EQ(pings(), 1u);
  for (const auto& token : ended) EXPECT_THAT(token->references.Held(), IsEmpty());
}

}  // namespace
}  // namespace coil::test
