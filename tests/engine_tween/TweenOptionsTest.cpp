/*
 * Checks the options that change how a tween plays: loops, path settings, speed, delay, time
 * scales, relative and from values, and ids, along with Goto, Rewind and Complete. Options that
 * shape the start value or duration take effect when the tween starts on its first frame, so the
 * tests set them right after creation. Case tables run several inputs through one body, which
 * resets the node first and, where a tween may live on, kills it so the next row starts alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"

namespace coil::test {
namespace {

// loops of -1 means endless; at is the time played in seconds, a multiple of 0.25 so that it
// divides into whole frames.
struct IncrementalCase {
  int loops;
  double at;
  float expectedX;
  bool alive;
};

TEST_F(TweenTest, IncrementalLoopsCarryOnFromTheLastEnd) {
  // Every loop starts where the one before ended, so x is 10 times the seconds played: 2.75 s is
  // two finished loops, 20, plus 7.5.
  const IncrementalCase cases[] = {
      {3, 1.5, 15.0f, true},  {3, 3.0, 30.0f, false}, {3, 2.75, 27.5f, true},
      {-1, 4.25, 42.5f, true}, {1, 1.0, 10.0f, false},
  };
  for (const IncrementalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops at " << c.at);
    node->SetPosition(Vector3::Zero());
    Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f).SetLoops(c.loops, LoopType::Incremental);
    Frames(static_cast<int>(c.at / 0.25));
    EXPECT_NEAR(node->Position().x, c.expectedX, 1e-4f);
    EXPECT_EQ(tween.IsAlive(), c.alive);
    tween.Kill();
  }
}

TEST_F(TweenTest, CompletingEndlessIncrementalLoopsEndsTheLoopBeingPlayed) {
  Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f).SetLoops(-1, LoopType::Incremental);
  // Nine frames are 2.25 s, a quarter into the third loop. There is no last loop to jump to, so
  // Complete goes to the end of this one, 30.
  Frames(9);
  EXPECT_NEAR(node->Position().x, 22.5f, 1e-4f);
  tween.Complete();
  EXPECT_EQ(node->Position().x, 30.0f);
}

TEST_F(TweenTest, IncrementalLoopsOfAPathRestart) {
  const Vector3 points[] = {{0, 0, 0}, {4, 0, 0}};
  Tweens::PathTo(*node, points, 1.0f).SetLoops(2, LoopType::Incremental);
  Frames(5);
  // At 1.25 s the second loop is a quarter along the same 4 units again, x = 1; carrying on from
  // the end would give 5.
  EXPECT_NEAR(node->Position().x, 1.0f, 1e-3f);
  Frames(3);
  EXPECT_EQ(node->Position().x, 4.0f);
}

TEST_F(TweenTest, AClosedLinearPathEndsBackOnItsFirstPoint) {
  const Vector3 square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // Closing the path adds the side from the last point back to the first, so the four equal sides
  // take one frame each.
  Tween tween = Tweens::PathTo(*node, square, 1.0f, TweenSpace::World, PathType::Linear, true);
  Frames(2);
  ExpectNear(node->Position(), {1, 1, 0});
  Frames(1);
  ExpectNear(node->Position(), {0, 1, 0});
  Frames(1);
  EXPECT_EQ(node->Position(), Vector3::Zero());
  EXPECT_FALSE(tween.IsAlive());
}

// An L in the ground plane: along +x, then along +z.
TEST_F(TweenTest, LookAheadFacesAlongThePathAndKeepsTheLastHeading) {
  const Vector3 corner[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
  Tween tween = Tweens::PathTo(*node, corner, 1.0f, TweenSpace::World, PathType::Linear).SetLookAhead(0.1f);
  // The path is 2 long. A quarter of the way, looking 0.1 further reaches 0.35, still on the first
  // leg; at three quarters both places are on the second.
  Frames(1);
  ExpectNear(node->Rotation() * Vector3(0, 0, 1), {1, 0, 0});
  Frames(2);
  ExpectNear(node->Rotation() * Vector3(0, 0, 1), {0, 0, 1});
  // At the very end nothing lies ahead to look at, so the last heading has to stay.
  Frames(1);
  EXPECT_FALSE(tween.IsAlive());
  ExpectNear(node->Rotation() * Vector3(0, 0, 1), {0, 0, 1});
}

TEST_F(TweenTest, LookAheadLeavesOtherTweensAndAZeroFractionAlone) {
  const Vector3 line[] = {{0, 0, 0}, {1, 0, 0}};
  Tweens::PathTo(*node, line, 1.0f).SetLookAhead(0.0f);
  Node* mover = engine.CreateNode("mover");
  Tweens::MoveTo(*mover, {1, 0, 0}, 1.0f).SetLookAhead(0.5f);
  Frames(2);
  // Both tweens run along +x while an unturned node faces +z, so any turn along the way would show
  // here.
  EXPECT_EQ(node->Rotation(), Quaternion::Identity());
  EXPECT_EQ(mover->Rotation(), Quaternion::Identity());
}

struct SpeedCase {
  const char* name;
  float speed;
  float expectedDuration;
};

// From 2 to 10 (8 units) at so many units per second.
TEST_F(TweenTest, ASpeedBasedTweenTakesItsDurationFromTheDistance) {
  const SpeedCase cases[] = {{"4 per second", 4.0f, 2.0f}, {"no speed", 0.0f, 0.0f}, {"negative", -4.0f, 0.0f}};
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    node->SetPosition({2, 0, 0});
    Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, c.speed).SetSpeedBased();
    // Until the tween starts, Duration still gives the number passed in, with negatives as 0. The
    // distance is known only at the start, when 8 units at 4 per second become 2 s.
    EXPECT_EQ(tween.Duration(), c.speed > 0.0f ? c.speed : 0.0f);
    Frames(1);
    if (tween.IsAlive()) {
      EXPECT_EQ(tween.Duration(), c.expectedDuration);
      EXPECT_NEAR(node->Position().x, 3.0f, 1e-5f);
    } else {
      // With no usable speed the tween takes no time and lands on its target in the first frame.
      EXPECT_EQ(c.expectedDuration, 0.0f);
      EXPECT_EQ(node->Position().x, 10.0f);
    }
    tween.Kill();
  }
}

TEST_F(TweenTest, ASpeedBasedPathGoesAtThatSpeedAlongItsLength) {
  const Vector3 corner[] = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
  Tween tween = Tweens::PathTo(*node, corner, 2.0f, TweenSpace::World, PathType::Linear).SetSpeedBased();
  Frames(2);
  // The legs of 3 and 4 make 7 units, which take 3.5 s at 2 per second; after 0.5 s the node has
  // gone 1 unit.
  EXPECT_EQ(tween.Duration(), 3.5f);
  ExpectNear(node->Position(), {1, 0, 0});
}

struct PunchCase {
  double at;
  float expected;
};

// A punch of 4 with two half swings over one second, from 1:
// 1 + 4 x sin(2 pi p) x (1 - p).
TEST_F(TweenTest, APunchSwingsAndDiesAwayOnItsStartValue) {
  // At a quarter the sine is 1 and the fade 0.75, so the value is 1 + 3 = 4; at three quarters the
  // sine is -1 and the fade 0.25, giving 0.
  const PunchCase cases[] = {{0.25, 1.0f + 4.0f * 0.75f}, {0.5, 1.0f}, {0.75, 1.0f - 4.0f * 0.25f}, {1.0, 1.0f}};
  for (const PunchCase& c : cases) {
    SCOPED_TRACE(c.at);
    node->SetLocalPosition({1, 1, 1});
    node->SetLocalScale({1, 1, 1});
    // Incremental loops and SetRelative must make no difference to a punch, so both tweens are
    // held to the same expected value.
    Tween position = Tweens::PunchPosition(*node, {4, 0, 0}, 1.0f, 2).SetLoops(1, LoopType::Incremental);
    Tween scale = Tweens::PunchScale(*node, {0, 4, 0}, 1.0f, 2).SetRelative();
    Frames(static_cast<int>(c.at / 0.125), 0.125);
    EXPECT_NEAR(node->LocalPosition().x, c.expected, 1e-5f);
    EXPECT_NEAR(node->LocalScale().y, c.expected, 1e-5f);
    EXPECT_EQ(node->LocalPosition().y, 1.0f);
    EXPECT_EQ(position.IsAlive(), c.at < 1.0);
    position.Kill();
    scale.Kill();
  }
}

TEST_F(TweenTest, CompletingAPunchPutsTheNodeBack) {
  node->SetLocalPosition({1, 2, 3});
  // Even with zero swings asked for, the punch has to move the node.
  Tween tween = Tweens::PunchPosition(*node, {5, 5, 5}, 1.0f, 0);
  Frames(1);
  EXPECT_NE(node->LocalPosition(), Vector3(1, 2, 3));
  tween.Complete();
  EXPECT_EQ(node->LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(TweenTest, RotateToTurnsTheShortWayOrThroughTheAngles) {
  Node* spinner = engine.CreateNode("spinner");
  Tweens::RotateTo(*node, {0, 270, 0}, 1.0f);
  Tweens::RotateTo(*spinner, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360);
  Frames(1);
  // The short way to 270 is 90 backwards; 720 is two full turns.
  EXPECT_NEAR(node->EulerAngles().y, 337.5f, 1e-3f);
  EXPECT_NEAR(spinner->EulerAngles().y, 180.0f, 1e-3f);
  Frames(2);
  // Three quarters of 720 is 540, one full turn and 180.
  EXPECT_NEAR(spinner->EulerAngles().y, 180.0f, 1e-3f);
  Frames(1);
  EXPECT_NEAR(node->EulerAngles().y, 270.0f, 1e-3f);
}

struct GotoCase {
  float seconds;
  float expectedX;
  bool alive;
};

TEST_F(TweenTest, GotoAppliesTheValueAtThatTimeAndCompletesAtTheEnd) {
  // Goto counts from the end of the delay, so 0.5 s gives 5 despite the 5 s still to wait. At 1.25
  // s the yoyo is a quarter of the way back, 7.5. Times below zero become 0, and 2 s or more
  // completes the tween back at 0.
  const GotoCase cases[] = {
      {0.5f, 5.0f, true},   {1.25f, 7.5f, true},  {-3.0f, 0.0f, true},
      {2.0f, 0.0f, false},  {9.0f, 0.0f, false},
  };
  for (const GotoCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    node->SetPosition(Vector3::Zero());
    int completions = 0;
    Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f).SetLoops(2, LoopType::Yoyo).SetDelay(5.0f);
    tween.OnComplete([&] { ++completions; });
    tween.Goto(c.seconds);
    EXPECT_NEAR(node->Position().x, c.expectedX, 1e-5f);
    EXPECT_EQ(tween.IsAlive(), c.alive);
    EXPECT_EQ(completions, c.alive ? 0 : 1);
    tween.Kill();
  }
}

TEST_F(TweenTest, RewindPutsTheStartValueBackAndHoldsIt) {
  node->SetPosition({2, 0, 0});
  Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f);
  Frames(2);
  // Rewind also pauses, so the next two frames change nothing. After Play, one frame covers a
  // quarter of the 8 units, from 2 to 4.
  tween.Rewind();
  EXPECT_EQ(node->Position().x, 2.0f);
  Frames(2);
  EXPECT_EQ(node->Position().x, 2.0f);
  tween.Play();
  Frames(1);
  EXPECT_NEAR(node->Position().x, 4.0f, 1e-5f);
}

struct DirectionCase {
  const char* name;
  bool relative;
  bool from;
  float atHalf;
  float atEnd;
};

// The node starts at 2 and the tween is given 1, or 10 when not relative.
TEST_F(TweenTest, RelativeAndFromTurnTheGivenValueIntoTheOnePlayed) {
  // The relative rows use 2 + 1 = 3 as the given value. From swaps the ends: the tween begins on
  // the given value and finishes on the node's own 2.
  const DirectionCase cases[] = {
      {"to", false, false, 6.0f, 10.0f},
      {"relative", true, false, 2.5f, 3.0f},
      {"from", false, true, 6.0f, 2.0f},
      {"relative from", true, true, 2.5f, 2.0f},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    node->SetPosition({2, 0, 0});
    Tween tween = Tweens::MoveTo(*node, {c.relative ? 1.0f : 10.0f, 0, 0}, 1.0f).SetRelative(c.relative);
    if (c.from) tween.From();
    Frames(2);
    EXPECT_NEAR(node->Position().x, c.atHalf, 1e-5f);
    Frames(2);
    EXPECT_EQ(node->Position().x, c.atEnd);
    EXPECT_FALSE(tween.IsAlive());
  }
}

TEST_F(TweenTest, FromShowsTheGivenValueOnItsFirstFrame) {
  float value = 5.0f;
  Tween tween = Tweens::FloatTo([&] { return value; }, [&](float v) { value = v; }, 9.0f, 1.0f).From();
  // Stopped time lets the tween start without progress, so the 9 comes from the start alone.
  // Complete then lands on the 5 that was read before it.
  tween.SetTimeScale(0.0f);
  Frames(2);
  EXPECT_EQ(value, 9.0f);
  tween.Complete();
  EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, RelativeAndFromAreIgnoredOnceStarted) {
  node->SetPosition({2, 0, 0});
  Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f);
  Frames(2);
  // Were they still heeded, SetRelative would move the end to 12 and From would turn the tween
  // back to 2.
  tween.SetRelative().From();
  Frames(2);
  EXPECT_EQ(node->Position().x, 10.0f);
}

TEST_F(TweenTest, RelativeIncrementalScaleAddsTheChangeEachLoop) {
  node->SetLocalScale({1, 1, 1});
  Tweens::ScaleTo(*node, {1, 0, 0}, 0.5f).SetRelative().SetLoops(3, LoopType::Incremental);
  // Three loops of half a second take six frames; the seventh checks that nothing more is added to
  // 1 + 3 x 1 = 4.
  Frames(7);
  EXPECT_EQ(node->LocalScale(), Vector3(4, 1, 1));
}

TEST_F(TweenTest, TimeScaleSlowsTheDelayAndThePlay) {
  Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f).SetDelay(0.25f).SetTimeScale(0.5f);
  EXPECT_EQ(tween.TimeScale(), 0.5f);
  // At half speed a frame uses up 0.125 s, and Delay gives what remains, so the 0.25 s wait takes
  // two frames.
  Frames(1);
  EXPECT_FALSE(tween.IsStarted());
  EXPECT_NEAR(tween.Delay(), 0.125f, 1e-6f);
  Frames(1);
  EXPECT_TRUE(tween.IsStarted());
  EXPECT_EQ(node->Position().x, 0.0f);
  // Two frames at half speed play 0.25 s, x = 2.5; the one at double speed adds 0.5 s, x = 7.5.
  Frames(2);
  EXPECT_NEAR(node->Position().x, 2.5f, 1e-5f);
  tween.SetTimeScale(2.0f);
  Frames(1);
  EXPECT_NEAR(node->Position().x, 7.5f, 1e-5f);
}

TEST_F(TweenTest, TheManagersTimeScaleMultipliesEveryTweensOwn) {
  Node* other = engine.CreateNode("other");
  Tweens::MoveTo(*node, {10, 0, 0}, 1.0f).SetTimeScale(2.0f);
  // Ignoring the engine's time scale does not exempt a tween from the manager's: it plays 0.25 x
  // 0.5 = 0.125 s. The first tween's 2 and the manager's 0.5 cancel out.
  Tweens::MoveTo(*other, {10, 0, 0}, 1.0f).SetIgnoreTimeScale(true);
  Manager().SetTimeScale(0.5f);
  Frames(1);
  EXPECT_NEAR(node->Position().x, 2.5f, 1e-5f);
  EXPECT_NEAR(other->Position().x, 1.25f, 1e-5f);
  Manager().SetTimeScale(-2.0f);
  EXPECT_EQ(Manager().TimeScale(), 0.0f);
  Frames(1);
  EXPECT_NEAR(node->Position().x, 2.5f, 1e-5f);
}

TEST_F(TweenTest, ATimeScaleBelowZeroOrNotFiniteFreezesTheTween) {
  for (const float scale : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(scale);
    node->SetPosition(Vector3::Zero());
    Tween tween = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f).SetTimeScale(scale);
    EXPECT_EQ(tween.TimeScale(), 0.0f);
    Frames(3);
    EXPECT_EQ(node->Position().x, 0.0f);
    EXPECT_TRUE(tween.IsAlive());
    tween.Kill();
  }
}

TEST_F(TweenTest, KillByIdFindsOnlyLiveTweensOfThatId) {
  Node* other = engine.CreateNode("other");
  int completions = 0;
  Tween a1 = Tweens::MoveTo(*node, {1, 0, 0}, 5.0f).SetId("intro").OnComplete([&] { ++completions; });
  Tween a2 = Tweens::MoveTo(*other, {2, 0, 0}, 5.0f).SetId("intro").OnComplete([&] { ++completions; });
  Tween b = Tweens::ScaleTo(*node, {3, 3, 3}, 5.0f).SetId("intro2");
  Tween none = Tweens::ScaleTo(*other, {3, 3, 3}, 5.0f);
  EXPECT_EQ(a1.Id(), "intro");
  EXPECT_EQ(Tweens::KillById("", true), 0);
  // Ids match as a whole, so "intro2" is left alone. The true completes both tweens, which puts
  // the nodes on their targets and calls back twice.
  EXPECT_EQ(Tweens::KillById("intro", true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(node->Position().x, 1.0f);
  EXPECT_EQ(other->Position().x, 2.0f);
  EXPECT_FALSE(a2.IsAlive());
  EXPECT_TRUE(b.IsAlive());
  EXPECT_TRUE(none.IsAlive());
  EXPECT_EQ(Tweens::KillById("intro"), 0);
  EXPECT_EQ(a1.Id(), "");
}

TEST_F(TweenTest, AReusedRecordForgetsTheOptionsOfTheTweenBefore) {
  // Ends on the next frame and frees its record. Any option kept from it would show below:
  // relative would end at 12, and a time scale of 0.25 would leave the new tween short after four
  // frames.
  Tweens::MoveTo(*node, {1, 0, 0}, 0.0f).SetId("old").SetRelative().SetTimeScale(0.25f);
  Frames(1);
  node->SetPosition({2, 0, 0});
  Tween fresh = Tweens::MoveTo(*node, {10, 0, 0}, 1.0f);
  EXPECT_EQ(fresh.Id(), "");
  EXPECT_EQ(fresh.TimeScale(), 1.0f);
  EXPECT_EQ(Tweens::KillById("old"), 0);
  Frames(4);
  EXPECT_EQ(node->Position().x, 10.0f);
}

}  // namespace
}  // namespace coil::test
