/*
 * Runs the snake match and its pools from Lua on top of the C++ fixtures, and compares what
 * scripts see with what the C++ side holds. The match tests start from globals that SetUp leaves
 * in the Lua state (Snake, game, snakes and hero), so their chunks use them without fetching them
 * again. Besides results, the tests cover how script functions are kept and released, how handles
 * behave once their object is gone, and the error text of refused calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "BindingsFixture.h"
#include "engine/Animator.h"
#include "match/MatchFixture.h"
#include "match/PoolFixture.h"
#include "match/PrefabCacheManager.h"
#include "match/SnakeCS.h"
#include "match/VNodeCS.h"
#include "support/TestScripts.h"

namespace coil::test {
namespace {

using ::testing::EndsWith;

// The match fixture's scene and templates (head 1, tail 2, body 3; food and
// item kind 1), driven from scripts.
class MatchBindingsTest : public Snake::test::MatchFixture, public ScriptEnvironment {
 protected:
  // The scene and templates come first, because the chunk builds a snake from them. If the chunk
  // fails, the fatal assertion makes GoogleTest skip the test body, which would otherwise run
  // without hero.
  void SetUp() override {
    MatchFixture::SetUp();
    ASSERT_EQ(RunLua(R"(
      Snake = Native.Snake
      game = Snake.GameCS.GetInstance()
      game:Init()
      game:SetMapData(1, 100, 100)
      game:SetLogicFrameFrequency(1)
      snakes = Snake.SnakeManagerCS.GetInstance()
      snakes:Init(10, 10)
      hero = snakes:Add(1, {1, 2, 3}, 1, 1, 1, 1, 1)
      hero:AddLogicNodeToHeads(45, 44, 0, 3)
    )"),
              "");
  }
};

TEST_F(MatchBindingsTest, AScriptedMatchReportsCollisionsToScriptCallbacks) {
  ASSERT_EQ(RunLua(ReadTestScript("bindings/lua/ScriptedMatchCollisions.lua")),
            "");

  engine->RunFrames(20, 0.02);

  // The joined list is the assert's message too, so a failure shows what was collected.
  EXPECT_EQ(RunLua("assert(table.concat(collisions, ',') == '-9,2', table.concat(collisions, ','))"), "");
  // Engine frames and logic frames are counted apart: the 20 frames run above leave frameIndex at
  // 6.
  EXPECT_EQ(Eval<int>("game.frameIndex"), 6);
  EXPECT_TRUE(Eval<bool>("hero.hpos == Native.Vector2(45, 50) and hero.hdir == Native.Vector2(0, 1)"));
}

// Output parameters follow the return value as further results, and a parameter passed by
// reference is both argument and result: FindAndRemove takes (-1000, 0) and gives back (45.5, 44),
// where food 8 lies. Foods 7 and 8 are both 0.5 away from the point searched, and both are found.
// A point inside the map comes back unchanged.
TEST_F(MatchBindingsTest, OutAndRefParametersComeBackAsExtraResults) {
  ASSERT_EQ(RunLua(R"(
    hit, at = hero:TryCollideBound(Native.Vector2(0.2, 50))
    inside, unchanged = hero:TryCollideBound(Native.Vector2(50, 50))
    local foods = Snake.FoodManagerCS.GetInstance()
    foods:Add(7, 1, 45, 44.5, 1)
    foods:Add(8, 1001, 45.5, 44, 1)
    ids, bodyPos = foods:FindAndRemove(Native.Vector2(45, 44), 1, Native.Vector2(-1000, 0), false)
  )"),
            "");
  EXPECT_TRUE(Eval<bool>("hit == true and at == Native.Vector2(-1, 50)"));
  EXPECT_TRUE(Eval<bool>("inside == false and unchanged == Native.Vector2(50, 50)"));
  EXPECT_TRUE(Eval<bool>("#ids == 2 and bodyPos == Native.Vector2(45.5, 44)"));
}

TEST_F(MatchBindingsTest, EatenFoodIsReportedInGroupsAndReplacedCallbacksAreReleased) {
  ASSERT_EQ(RunLua(R"(
    local foods = Snake.FoodManagerCS.GetInstance()
    for id = 1, 5 do foods:Add(id, 1, 45, 44 + id * 0.1, 1) end
    eaten = {}
    held = setmetatable({}, {__mode = "k"})
    local one = function(a) eaten[#eaten + 1] = "1:" .. a end
    held[one] = true
    hero:SetOnEate(one, nil, nil, function(a, b, c, d) eaten[#eaten + 1] = "4:" .. a .. b .. c .. d end)
    hero:TryCollideFood()
  )"),
            "");
  // Five foods are reported as a group of four and then a single one; the callbacks for two and
  // three were passed as nil.
  EXPECT_EQ(Eval<std::string>("table.concat(eaten, ' ')"), "4:1234 1:5");

  // held has weak keys, so it does not keep the function alive, and one was local to its chunk. A
  // function that survives this collection is therefore held by the binding, and it must go once
  // SetOnEate1 has put another in its place.
  CollectGarbage();
  EXPECT_TRUE(Eval<bool>("next(held) ~= nil"));
  ASSERT_EQ(RunLua("hero:SetOnEate1(function() end)"), "");
  CollectGarbage();
  EXPECT_TRUE(Eval<bool>("next(held) == nil"));
}

TEST_F(MatchBindingsTest, RemovedSnakesAndBadArgumentsRaiseClearErrors) {
  ASSERT_EQ(RunLua("other = snakes:Add(2, {1, 2, 3}, 1, 1, 1, 2, 1) snakes:RemoveImmediate(2)"), "");
  EXPECT_TRUE(Eval<bool>("Native.isNull(other) and snakes:Find(2) == nil"));
  EXPECT_THAT(RunLua("other:MoveTo(1, 2, 0, 1)"), EndsWith("Snake.SnakeCS: the object has been destroyed"));
  EXPECT_THAT(RunLua("hero:MoveTo('x', 2, 0, 1)"),
              EndsWith("Snake.SnakeCS.MoveTo: argument 1 expected number, got string"));
  EXPECT_THAT(RunLua("snakes:Add(0, {1, 2, 3}, 1, 1, 1, 1, 1)"),
              EndsWith(": Snake.SnakeManagerCS.Add: snake ids are positive, not 0"));
  EXPECT_THAT(RunLua("game:SetLogicFrameFrequency(0)"),
              EndsWith(": Snake.GameCS.SetLogicFrameFrequency: the frequency must be 1 or more, not 0"));
  // A misspelt member raises an error, where a plain Lua table would give nil.
  EXPECT_THAT(RunLua("return hero.sise"), EndsWith("Snake.SnakeCS has no member 'sise'"));
}

TEST_F(MatchBindingsTest, TemplatesThatCannotBeMadeRaiseTheSameErrorEverywhere) {
  ASSERT_EQ(RunLua("head = hero.VHead:GetComponent('Snake.VNodeCS')"), "");
  struct Case {
    const char* call;
    const char* message;
  };
  const Case cases[] = {
      {"snakes:Add(5, {99, 2, 3}, 1, 1, 1, 5, 1)", "the pool \"Snake\" has no template 99"},
      {"hero:SetSkin({1, 2, 3, 99}, 1)", "the pool \"Snake\" has no template 99"},
      {"Snake.FoodManagerCS.GetInstance():Add(1, 77, 30, 30, 1)", "the pool \"Food\" has no template 77"},
      {"Snake.ItemManagerCS.GetInstance():Add(1, 9, 30, 30, 1, 1, 0)", "the pool \"Item\" has no template 9"},
      {"Snake.PrefabCacheManager.GetInstance():Get('Common'):Get(99)", "the pool \"Common\" has no template 99"},
      {"head:AddSlot(1, 99)", "the pool \"Common\" has no template 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_THAT(RunLua(c.call), EndsWith(c.message));
  }
  // The refused calls leave no half-made snake 5, and the hero still has its head after the failed
  // SetSkin.
  EXPECT_TRUE(Eval<bool>("snakes:Find(5) == nil and hero.VHead ~= nil"));
}

TEST_F(MatchBindingsTest, TheFoodSeedOverrideIsAStaticPropertyAndNilClearsIt) {
  using Snake::SnakeCS;
  // The fixture seeds BecomeFood with 7.
  EXPECT_TRUE(Eval<bool>("Snake.SnakeCS.foodSeedOverride == 7"));
  ASSERT_EQ(RunLua("Snake.SnakeCS.foodSeedOverride = nil"), "");
  EXPECT_FALSE(SnakeCS::foodSeedOverride.has_value());
  EXPECT_TRUE(Eval<bool>("Snake.SnakeCS.foodSeedOverride == nil"));

  ASSERT_EQ(RunLua("Snake.SnakeCS.foodSeedOverride = 4294967295"), "");
  // The largest 32-bit unsigned value is still a seed; 4294967296, one more, is refused below.
  EXPECT_EQ(SnakeCS::foodSeedOverride, 4294967295u);
  // Set from C++ this time, to show that the script property reads the live value.
  SnakeCS::foodSeedOverride = 20261223u;
  EXPECT_TRUE(Eval<bool>("Snake.SnakeCS.foodSeedOverride == 20261223"));

  // Not a seed: the value stays.
  EXPECT_THAT(RunLua("Snake.SnakeCS.foodSeedOverride = -1"), ::testing::HasSubstr("out of range"));
  EXPECT_THAT(RunLua("Snake.SnakeCS.foodSeedOverride = 4294967296"), ::testing::HasSubstr("out of range"));
  EXPECT_THAT(RunLua("Snake.SnakeCS.foodSeedOverride = 1.5"), ::testing::HasSubstr("integer"));
  EXPECT_THAT(RunLua("Snake.SnakeCS.foodSeedOverride = 'seven'"), ::testing::HasSubstr("number"));
  EXPECT_EQ(SnakeCS::foodSeedOverride, 20261223u);
}

// A script's handle does not keep a pool alive: destroying the manager's node from C++ ends the
// pool, and the handle then tests as null and refuses calls. Before that, asking for the same pool
// twice gives handles that compare equal.
TEST_F(MatchBindingsTest, PoolHandlesDieWithTheirManager) {
  ASSERT_EQ(RunLua(R"(
    pool = Snake.PrefabCacheManager.GetInstance():Get("Snake")
    assert(pool == Snake.PrefabCacheManager.GetInstance():Get("Snake"))
    head = pool:Get(1)
    assert(head.name == "1" and Native.isKindOf(head:GetComponent("Snake.VSnakeNodeHeadCS"), Snake.VNodeCS))
    pool:Back(head)
  )"),
            "");
  Snake::PrefabCacheManager::GetInstance()->GetNode().DestroyNow();

  EXPECT_TRUE(Eval<bool>("Native.isNull(pool)"));
  EXPECT_THAT(RunLua("pool:Get(1)"), EndsWith("Snake.PrefabCache: the object has been destroyed"));
}

// The pool fixture's templates, driven from scripts. The engine goes before
// the script environment, so no task outlives the functions it holds.
class VisualNodeBindingsTest : public ScriptEnvironment, public Snake::test::PoolFixture {};

TEST_F(VisualNodeBindingsTest, DoPlayAndCBPlaysTheClipOfThatNameThenCallsBack) {
  // Pool/Body's state "walk" plays the clip "walk" (1 s); its state "hit"
  // plays a clip named "hit-clip".
  ASSERT_EQ(RunLua(R"(
    local pool = Native.Snake.PrefabCacheManager.GetInstance():Get("Pool")
    pool:Reg(5, "Pool/Body", 0)
    body = pool:Get(5):GetComponent("Snake.VNodeCS")
    calls = {}
    body:DoPlayAndCB("walk", function() calls[#calls + 1] = "walk" end)
    body:DoPlayAndCB("hit", function() calls[#calls + 1] = "hit" end)
  )"),
            "");
  auto* body = Eval<Snake::VNodeCS*>("body");
  ASSERT_NE(body, nullptr);
  // The request for hit came second but changed nothing: that state exists, yet no clip has its
  // name, so walk keeps playing.
  EXPECT_TRUE(body->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("walk"));
  // 45 frames of 0.02 s make 0.9 s, short of the 1 s clip; the 10 frames after them bring it to
  // 1.1 s.
  engine.RunFrames(45, 0.02);
  EXPECT_EQ(Eval<int>("#calls"), 0);
  engine.RunFrames(10, 0.02);
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ' ')"), "walk");
  EXPECT_TRUE(scriptErrors.empty());
}

}  // namespace
}  // namespace coil::test
