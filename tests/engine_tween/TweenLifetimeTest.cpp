/*
 * Checks when tweens end, what may end them and how handles behave afterwards. A Tween is a handle
 * to a record held by the manager; records go back to a pool, so a handle has to recognise that
 * its record now serves another tween. Killing with true applies the end value and reports
 * completion, while a plain kill or the loss of the target does neither. The manager sits on a
 * persistent node made on demand, and losing that node or the engine ends its tweens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/SpriteRenderer.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/Tweens.h"

namespace coil::test {
namespace {

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
  int completions = 0;
  Tween tween = Tweens::MoveTo(*node, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Frames(1);
  tween.Kill();
  EXPECT_FALSE(tween.IsAlive());
  Frames(4);
  EXPECT_NEAR(node->Position().x, 0.25f, 1e-6f);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndOnce) {
  int completions = 0;
  Tween tween = Tweens::MoveTo(*node, {1, 2, 3}, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Frames(1);
  tween.Kill(true);
  tween.Kill(true);
  // Two yoyo loops go out and back, so the end value is the start, not (1, 2, 3). The second kill
  // finds a dead handle, which keeps the count at 1.
  EXPECT_EQ(node->Position(), Vector3::Zero());
  EXPECT_EQ(completions, 1);

  // Not started yet: the start value is taken first, then the end applied.
  Tween delayed = Tweens::MoveTo(*node, {5, 0, 0}, 1.0f).SetDelay(10.0f);
  delayed.Complete();
  EXPECT_EQ(node->Position(), Vector3(5, 0, 0));

  Tween endless = Tweens::ScaleTo(*node, {4, 4, 4}, 1.0f).SetLoops(-1, LoopType::Yoyo);
  Frames(5);
  endless.Kill(true);
  // An endless yoyo has no last loop, so completion applies the goal, although after five steps,
  // 1.25 s, the scale was on its way back.
  EXPECT_EQ(node->LocalScale(), Vector3(4, 4, 4));
}

TEST_F(TweenTest, StaleHandlesStayDeadWhenTheRecordIsReused) {
  Tween first = Tweens::MoveTo(*node, {1, 0, 0}, 0.25f);
  Frames(2);
  EXPECT_FALSE(first.IsAlive());
  Tween second = Tweens::MoveTo(*node, {2, 0, 0}, 1.0f);
  // A pool of one shows that second took over first's record, so the calls through first below
  // would reach second if the handle did not tell them apart.
  EXPECT_EQ(Manager().PoolSize(), 1u);
  first.Kill(true);
  first.SetLoops(5).OnComplete([] { FAIL(); });
  EXPECT_TRUE(second.IsAlive());
  EXPECT_EQ(second.Loops(), 1);
  EXPECT_FALSE(first == second);
  EXPECT_FALSE(Tween().IsAlive());
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently) {
  auto* renderer = node->AddComponent<SpriteRenderer>();
  Node* child = engine.CreateNode("child", node);
  float value = 0.0f;
  int calls = 0;
  Tween move = Tweens::MoveTo(*child, {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
  Tween fade = Tweens::FadeTo(*renderer, 0.0f, 1.0f).OnUpdate([&] { ++calls; });
  // A getter and a setter do not name a target, so the trailing node argument ties this tween to
  // the node's lifetime.
  Tween bound = Tweens::FloatTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, node);
  Frames(1);
  const int before = calls;
  node->DestroyNow();
  EXPECT_FALSE(move.IsAlive());
  EXPECT_FALSE(fade.IsAlive());
  EXPECT_FALSE(bound.IsAlive());
  move.Kill(true);
  Frames(4);
  EXPECT_EQ(calls, before);
  EXPECT_NEAR(value, 0.25f, 1e-6f);
  EXPECT_EQ(Manager().AliveCount(), 0u);
}

TEST_F(TweenTest, KillAllOfOneTarget) {
  Node* other = engine.CreateNode("other");
  int completions = 0;
  Tweens::MoveTo(*node, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Tweens::ScaleTo(*node, {2, 2, 2}, 1.0f).OnComplete([&] { ++completions; });
  Tween kept = Tweens::MoveTo(*other, {1, 0, 0}, 1.0f);
  EXPECT_EQ(Tweens::KillAll(*node, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(node->LocalScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(kept.IsAlive());
  EXPECT_EQ(Tweens::KillAll(*node), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
  Node* other = engine.CreateNode("other");
  Tween victim = Tweens::MoveTo(*other, {1, 0, 0}, 1.0f);
  Tween chained;
  Tween self = Tweens::MoveTo(*node, {1, 0, 0}, 0.5f);
  // The callback replaces itself while it is running, so the old callable has to stay alive until
  // it returns.
  self.OnUpdate([&] {
        victim.Kill();
        self.OnUpdate([] {});
      })
      .OnComplete([&] { chained = Tweens::MoveTo(*node, {1, 5, 0}, 0.5f); });
  int quiet = 0;
  Tween silenced = Tweens::MoveTo(*other, {0, 3, 0}, 1.0f);
  silenced.OnUpdate([&] {
    ++quiet;
    silenced.OnUpdate(nullptr);
  });
  Tween killer = Tweens::ScaleTo(*other, {2, 2, 2}, 1.0f);
  killer.OnUpdate([&] { killer.Kill(true); });
  Frames(2);
  EXPECT_FALSE(victim.IsAlive());
  EXPECT_EQ(quiet, 1);
  EXPECT_EQ(other->LocalScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(chained.IsAlive());
  // The chained tween was made during the completing step and has not moved the node yet.
  EXPECT_EQ(node->Position(), Vector3(1, 0, 0));
  Frames(2);
  EXPECT_EQ(node->Position(), Vector3(1, 5, 0));
}

TEST_F(TweenTest, CallablesAreReleasedWhenTheTweenDies) {
  auto token = std::make_shared<int>(1);
  Tween tween = Tweens::MoveTo(*node, {1, 0, 0}, 1.0f).OnUpdate([token] {}).OnComplete([token] {});
  // The local plus one copy in each callback makes three; killing must drop both copies at once
  // rather than when the record is reused.
  EXPECT_EQ(token.use_count(), 3);
  tween.Kill();
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TweenTest, RecordsAreReusedSoChurnDoesNotGrowThePool) {
  for (int frame = 0; frame < 50; ++frame) {
    // Each tween lasts one step, so of the 400 made in total no more than eight are alive
    // together.
    for (int i = 0; i < 8; ++i) Tweens::MoveTo(*node, {1, 0, 0}, 0.25f);
    Frames(1);
  }
  EXPECT_EQ(Manager().AliveCount(), 0u);
  EXPECT_LE(Manager().PoolSize(), 16u);
}

TEST_F(TweenTest, TheDriverIsAPersistentRootThatSurvivesSceneLoads) {
  engine.RegisterScene("next", [](Engine&) {});
  Tween tween = Tweens::MoveTo(*node, {1, 0, 0}, 1.0f);
  Node* driverNode = engine.Find("TweenManager");
  ASSERT_NE(driverNode, nullptr);
  EXPECT_TRUE(driverNode->IsPersistent());
  EXPECT_EQ(TweenManager::Of(engine), &Manager());
  EXPECT_EQ(TweenManager::Current(), &Manager());
  Node* keeper = engine.CreateNode("keeper");
  keeper->SetPersistent();
  Tween kept = Tweens::MoveTo(*keeper, {1, 0, 0}, 1.0f);
  engine.LoadScene("next");
  // The load takes effect at once: the fixture's node loses its tween, while keeper and the driver
  // stay.
  EXPECT_FALSE(tween.IsAlive());
  Frames(2);
  EXPECT_NEAR(keeper->Position().x, 0.5f, 1e-6f);

  // Destroying the driver kills every tween; a new one is made on demand.
  driverNode->DestroyNow();
  EXPECT_FALSE(kept.IsAlive());
  Tween again = Tweens::MoveTo(*keeper, {0, 0, 0}, 0.5f);
  Frames(2);
  EXPECT_EQ(keeper->Position(), Vector3::Zero());
  EXPECT_FALSE(again.IsAlive());
}

// The handle is declared outside the engine's scope, so the calls after the block run with that
// engine gone: they do nothing, and Duration falls back to 0.
TEST(TweenEngineTest, HandlesOutliveTheirEngineAsDead) {
  Tween tween;
  {
    Engine engine;
    Node* node = engine.CreateNode("n");
    tween = Tweens::MoveTo(*node, {1, 0, 0}, 1.0f);
    EXPECT_TRUE(tween.IsAlive());
  }
  EXPECT_FALSE(tween.IsAlive());
  tween.Kill(true);
  tween.SetEase(Ease::InBack);
  EXPECT_EQ(tween.Duration(), 0.0f);
}

}  // namespace
}  // namespace coil::test
