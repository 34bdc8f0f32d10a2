/*
 * Steps an engine in quarter-second frames and reads the node afterwards to pin down when tweens
 * start, loop, pause and end. A tween is made first, then frames are run, and the checks follow,
 * because making a tween does not move the node by itself. Quarter seconds add up exactly in
 * binary, so four frames make precisely one second and a tween ends on the expected frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"

namespace coil::test {
namespace {

// Makes a tween from inside Update, to see when tweens made during a frame start.
struct Starter : Component {
  Tween tween;
  void Update() override {
    // The frame count limits creation to the first frame, so a finished tween would not be made
    // again.
    if (!tween.IsAlive() && GetEngine().FrameCount() == 1) tween = Tweens::MoveTo(GetNode(), {1, 0, 0}, 1.0f);
  }
};

TEST_F(TweenTest, StartsOnTheFrameAfterItWasMade) {
  auto* starter = node->AddComponent<Starter>();
  Frames(1);
  EXPECT_TRUE(starter->tween.IsAlive());
  // The frame that made the tween contributes none of its time, so the first quarter appears one
  // frame later.
  EXPECT_EQ(node->Position().x, 0.0f);
  Frames(1);
  EXPECT_NEAR(node->Position().x, 0.25f, 1e-6f);
}

TEST_F(TweenTest, DelayCountsFirstAndTheStartValueIsReadAfterIt) {
  Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f).SetDelay(0.5f);
  Frames(1);
  EXPECT_FALSE(tween.IsStarted());
  // Moved while the delay still runs, to show that the start is not captured at creation. The
  // delay takes two frames, and the next two cover half of the way from 6 to 10, giving 8.
  node->SetPosition({6, 0, 0});
  Frames(1);
  EXPECT_EQ(node->Position().x, 6.0f);
  Frames(2);
  EXPECT_TRUE(tween.IsStarted());
  EXPECT_NEAR(node->Position().x, 8.0f, 1e-5f);
  EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-6f);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayIsPlayed) {
  Tweens::MoveTo(*node, {1, 0, 0}, 1.0f).SetDelay(0.1f);
  Frames(1);
  // The quarter-second frame spends 0.1 on the delay and plays the remaining 0.15.
  EXPECT_NEAR(node->Position().x, 0.15f, 1e-6f);
}

struct LoopCase {
  int loops;
  LoopType type;
  // Seconds after creation at which the case is checked; use multiples of 0.25, since the frame
  // count is truncated.
  double at;
  float expectedX;
  bool alive;
  // Compared only while the tween is alive.
  int completedLoops;
};

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  // On odd yoyo passes the motion runs backwards: at 7.75 seven passes are done and the eighth is
  // three quarters through, so x is 2.5, where a restart gives 7.5. A count of -1 runs on without
  // end, and 0 plays once.
  const LoopCase cases[] = {
      {2, LoopType::Restart, 1.25, 2.5f, true, 1},   {2, LoopType::Restart, 2.0, 10.0f, false, 2},
      {2, LoopType::Yoyo, 1.25, 7.5f, true, 1},      {2, LoopType::Yoyo, 2.0, 0.0f, false, 2},
      {3, LoopType::Yoyo, 3.0, 10.0f, false, 3},     {-1, LoopType::Restart, 7.75, 7.5f, true, 7},
      {-1, LoopType::Yoyo, 7.75, 2.5f, true, 7},     {0, LoopType::Restart, 1.0, 10.0f, false, 1},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo at " : " restart at ") << c.at);
    node->SetPosition(Vector3::Zero());
    Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f).SetLoops(c.loops, c.type);
    int completions = 0;
    tween.OnComplete([&] { ++completions; });
    const int frames = static_cast<int>(c.at / 0.25);
    Frames(frames);
    EXPECT_NEAR(node->Position().x, c.expectedX, 1e-4f);
    EXPECT_EQ(tween.IsAlive(), c.alive);
    EXPECT_EQ(completions, c.alive ? 0 : 1);
    if (c.alive) {
      EXPECT_EQ(tween.CompletedLoops(), c.completedLoops);
    }
    // Ends the endless cases, which would otherwise keep moving the node during the next case.
    tween.Kill();
  }
}

TEST_F(TweenTest, CallbacksRunOncePerFrameAndOnceAtTheEnd) {
  std::vector<float> seen;
  int completions = 0;
  Tween tween = Tweens::MoveTo(*node, {1, 0, 0}, 1.0f);
  tween.OnUpdate([&] { seen.push_back(node->Position().x); }).OnComplete([&] {
    ++completions;
    EXPECT_FALSE(tween.IsAlive());
  });
  // Two frames more than the tween needs, to show that neither callback runs after the end.
  Frames(6);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndInTheFirstFrame) {
  int completions = 0;
  Tweens::MoveTo(*node, {3, 4, 5}, 0.0f).OnComplete([&] { ++completions; });
  // A negative duration counts as zero, and it finishes the tween even with endless loops.
  Tweens::ScaleTo(*node, {2, 2, 2}, -1.0f).SetLoops(-1);
  Frames(1);
  EXPECT_EQ(node->Position(), Vector3(3, 4, 5));
  EXPECT_EQ(node->LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Manager().AliveCount(), 0u);
}

TEST_F(TweenTest, GameTimeScalesUnlessIgnored) {
  Node* other = engine.CreateNode("other");
  Tweens::MoveTo(*node, {1, 0, 0}, 1.0f);
  Tweens::MoveTo(*other, {1, 0, 0}, 1.0f).SetIgnoreTimeScale(true);
  // Set after both tweens exist, so the scale is applied as frames run: two frames give 0.25
  // scaled seconds and 0.5 unscaled ones.
  engine.SetTimeScale(0.5f);
  Frames(2);
  EXPECT_NEAR(node->Position().x, 0.25f, 1e-6f);
  EXPECT_NEAR(other->Position().x, 0.5f, 1e-6f);
}

TEST_F(TweenTest, PauseHoldsThePlayhead) {
  Tween tween = Tweens::MoveTo(*node, {1, 0, 0}, 1.0f);
  Frames(1);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  Frames(2);
  EXPECT_NEAR(node->Position().x, 0.25f, 1e-6f);
  tween.Play();
  Frames(1);
  EXPECT_NEAR(node->Position().x, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace coil::test
