/*
 * Checks how the environment component is created, how it paces its ticks by game time, and how it
 * swaps the script environment while loading a scene. The tick tests rely on the fixture setting
 * the interval to 0.5 and resetting the clock, and they watch the environment's TickCount. The
 * reset test builds a persistent tree beside a scene node, asks for the reset and runs one frame.
 * The scripts' notes carry the serial of the environment current when they were written, which
 * shows on which side of the swap a callback ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HostFixture.h"

namespace coil::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class CSLuaEnvComponentTest : public HostFixture {};

TEST_F(CSLuaEnvComponentTest, CreateMakesOnePersistentComponentAndReusesIt) {
  CSLuaEnvComponent* first = CSLuaEnvComponent::Create();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "CSLuaEnvGo");
  EXPECT_TRUE(first->GetNode().IsPersistent());
  EXPECT_EQ(CSLuaEnvComponent::Create(), first);
}

TEST_F(CSLuaEnvComponentTest, CreateAddsTheComponentToAnExistingNode) {
  Node* node = engine.CreateNode("CSLuaEnvGo");
  CSLuaEnvComponent* component = CSLuaEnvComponent::Create();
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(&component->GetNode(), node);
}

TEST_F(CSLuaEnvComponentTest, TicksWhenMoreThanTheIntervalHasPassed) {
  CSLuaEnvComponent::Create();
  std::vector<double> ticks;
  std::uint64_t count = CSLuaBridge::luaEnv()->TickCount();
  // Quarter-second steps are exact in binary, so the equal case is really met: at 0.5 the elapsed
  // time equals the interval and nothing happens, at 0.75 it ticks. Counted from there, 1.25 is
  // equal again and 1.5 ticks.
  for (int frame = 0; frame < 7; ++frame) {
    engine.RunFrame(0.25);
    if (CSLuaBridge::luaEnv()->TickCount() != count) ticks.push_back(engine.Time());
    count = CSLuaBridge::luaEnv()->TickCount();
  }
  EXPECT_THAT(ticks, ElementsAre(0.75, 1.5)) << "exactly the interval after the last tick does not tick";
}

TEST_F(CSLuaEnvComponentTest, NoTickWhileGameTimeStandsStillAndTheClockRunsWithoutEnvironment) {
  CSLuaEnvComponent::Create();
  engine.SetTimeScale(0.0f);
  engine.RunFrames(5, 0.25);
  EXPECT_EQ(CSLuaBridge::luaEnv()->TickCount(), 0u);
  engine.SetTimeScale(1.0f);
  // The five frames at scale 0 added nothing to game time, so the three frames after this reach
  // 0.75, the first time more than 0.5 past zero.
  CSLuaBridge::Dispose();
  engine.RunFrames(3, 0.25);
  EXPECT_EQ(CSLuaEnvComponent::LastGCTime(), 0.75f);
}

class ResetTest : public HostFixture {
protected:
  void SetUp() override {
    AddScript("game.Noted", R"(
      local C = class()
      function C:Awake() Native.Test.Recorder.Note('Awake:' .. self.node.name) end
      function C:OnDestroy() Native.Test.Recorder.Note('OnDestroy:' .. self.node.name) end
      return C)");
    Node* ruv = engine.CreateNode("RUV");
    ruv->SetPersistent();
    AddLua(engine.CreateNode("Active", ruv), "game.Noted");
    Node* sleeping = engine.CreateNode("Sleeping", ruv);
    AddLua(sleeping, "game.Noted");
    // Deactivated only after its component woke, so it owns a table and must get OnDestroy. Never
    // is inactive before its component is added, so that one has not run Awake.
    sleeping->SetActive(false);
    Node* never = engine.CreateNode("Never", ruv);
    never->SetActive(false);
    neverAwake = AddLua(never, "game.Noted");
    AddLua(engine.CreateNode("Scene"), "game.Noted");
    engine.RegisterScene("next", [this](Engine& e) {
      sceneLoadedInSerial = Recorder::envSerial;
      entryPointsAtLoad = static_cast<bool>(CSLuaBridge::NewLuaComponent());
      AddLua(e.CreateNode("NewScene"), "game.Noted");
    });
    // Setup itself noted Awake for Active, Sleeping and Scene; dropping those leaves only what the
    // reset causes.
    Recorder::notes.clear();
    Recorder::noteSerials.clear();
  }

  LuaComponent* neverAwake = nullptr;
  int sceneLoadedInSerial = 0;
  bool entryPointsAtLoad = false;
};

TEST_F(ResetTest, DestroysTheScriptComponentsUnderTheRootInTheOldEnvironmentThenLoadsTheScene) {
  const int oldSerial = Recorder::envSerial;
  const Handle<LuaComponent> neverHandle(neverAwake);
  CSLuaEnvComponent* env = CSLuaEnvComponent::Create();
  env->ResetLuaEnvAndLoadScene("next", "from the menu");
  EXPECT_TRUE(Recorder::notes.empty()) << "nothing happens before the end of the frame";
  engine.RunFrame(0.02);

  // Scene's component leaves no OnDestroy note although its node is gone afterwards: only those
  // under the persistent root are told.
  EXPECT_THAT(Recorder::notes, ElementsAre("OnDestroy:Active", "OnDestroy:Sleeping", "Awake:NewScene"));
  EXPECT_THAT(Recorder::noteSerials, ElementsAre(oldSerial, oldSerial, oldSerial + 1));
  ASSERT_TRUE(neverHandle.IsAlive()) << "a component that never woke has no table to release: it stays";
  EXPECT_EQ(sceneLoadedInSerial, oldSerial + 1) << "the scene is loaded once the new environment exists";
  EXPECT_TRUE(entryPointsAtLoad);
  EXPECT_EQ(engine.Find("Scene"), nullptr);
  EXPECT_EQ(engine.SceneName(), "next");
  EXPECT_EQ(CSLuaEnvComponent::Create()->param, "from the menu");
  EXPECT_EQ(engine.Find("RUV")->ChildCount(), 3u) << "the nodes stay, only their script components go";

  neverAwake->GetNode().SetActive(true);
  EXPECT_THAT(Recorder::notes, ElementsAre("OnDestroy:Active", "OnDestroy:Sleeping", "Awake:NewScene", "Awake:Never"));
  EXPECT_EQ(Recorder::noteSerials.back(), oldSerial + 1) << "it wakes in the new environment";
}

}  // namespace
}  // namespace coil::test
