/*
 * Builds tween sequences around local ValueBox numbers, plays them with engine frames or gotos,
 * and compares the values with worked-out ones. Parts go in before the first frame, because a
 * started sequence takes no more. Frames(n) moves time on by n quarter seconds, so four frames
 * play one second. Callbacks count or record their calls in locals, which shows repeats and order
 * apart from the tweened values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/Tweens.h"

namespace coil::test {
namespace {

// A number that value tweens drive.
struct ValueBox {
  float value = 0.0f;
  // Both lambdas hold a pointer to this box, so it must not move or go away while frames still
  // play the tween.
  Tween To(float to, float seconds) {
    return Tweens::FloatTo([this] { return value; }, [this](float v) { value = v; }, to, seconds);
  }
};

struct SequenceLoopCase {
  LoopType type;
  int frames;
  float expected;
  int callbacks;
};

// One tween 0 -> 4 over a second with a callback at its end, played three
// times; a yoyo turns on the callback without calling it again.
TEST_F(TweenTest, SequenceLoopsRestartYoyoOrAddTheChangeAgain) {
  // Five frames are 1.25 s, a quarter into the second loop: Restart gives 0 + 1, Yoyo runs back
  // from 4 to 3, Incremental goes on from 4 to 5. At 3 s the yoyo has called back at the ends of
  // loops one and three, hence 2.
  const SequenceLoopCase cases[] = {
      {LoopType::Restart, 5, 1.0f, 1},     {LoopType::Yoyo, 5, 3.0f, 1},      {LoopType::Incremental, 5, 5.0f, 1},
      {LoopType::Restart, 12, 4.0f, 3},    {LoopType::Yoyo, 12, 4.0f, 2},     {LoopType::Incremental, 12, 12.0f, 3},
      {LoopType::Yoyo, 8, 0.0f, 1},        {LoopType::Incremental, 9, 9.0f, 2},
  };
  for (const SequenceLoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " after " << c.frames << " frames");
    ValueBox box;
    int callbacks = 0;
    TweenSequence sequence;
    sequence.Append(box.To(4.0f, 1.0f)).AppendCallback([&] { ++callbacks; }).SetLoops(3, c.type);
    Frames(c.frames);
    EXPECT_FLOAT_EQ(box.value, c.expected);
    EXPECT_EQ(callbacks, c.callbacks);
    EXPECT_EQ(sequence.IsAlive(), c.frames < 12);
    // A case stopped early would otherwise play on in the next case's frames and write to a box
    // and counter that are gone.
    sequence.Kill();
  }
}

TEST_F(TweenTest, PrependAndPrependIntervalMoveEverythingPlacedLater) {
  ValueBox first, second;
  std::string calls;
  TweenSequence sequence;
  // The second tween starts at 0 s, moves to 1 s when the first is prepended and to 1.5 s with the
  // interval; the callback goes from 0.5 s to 1.5 s to 2 s. The length is 1 + 1 + 0.5 = 2.5 s.
  sequence.Append(second.To(8.0f, 1.0f))
      .InsertCallback(0.5f, [&] { calls += "mid "; })
      .Prepend(first.To(4.0f, 1.0f))
      .PrependInterval(0.5f)
      .PrependCallback([&] { calls += "start "; });
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
  Frames(1);
  EXPECT_EQ(calls, "start ");
  EXPECT_EQ(first.value, 0.0f);
  Frames(3);
  // At 1 s: the prepended tween half way, the appended one not reached, the
  // callback moved from 0.5 s to 2 s.
  EXPECT_FLOAT_EQ(first.value, 2.0f);
  EXPECT_EQ(second.value, 0.0f);
  EXPECT_EQ(calls, "start ");
  Frames(4);
  EXPECT_FLOAT_EQ(first.value, 4.0f);
  EXPECT_FLOAT_EQ(second.value, 4.0f);
  EXPECT_EQ(calls, "start mid ");
}

TEST_F(TweenTest, JoinAndInsertPlaceAtTheStartOfTheLastOrAtATime) {
  ValueBox a, b, c, last;
  TweenSequence sequence;
  // Join takes the start of b, 1 s, not its end. With its delay c moves from 1.5 s to 2 s, inside
  // b's span, so the length stays 3 s.
  sequence.Append(a.To(1.0f, 1.0f)).Append(b.To(1.0f, 2.0f)).Join(c.To(1.0f, 0.5f).SetDelay(0.5f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f);
  sequence.Insert(4.0f, last.To(1.0f, 0.0f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 4.0f);
  Frames(7);
  // 1.75 s: b a quarter in, c (joined to b, a delay of 0.5 s) half way.
  EXPECT_FLOAT_EQ(b.value, 0.375f);
  EXPECT_FLOAT_EQ(c.value, 0.5f);
}

TEST_F(TweenTest, CallbacksAtATimeFireOnceEachWhenAFrameOrAGotoJumpsOverThem) {
  std::vector<int> fired;
  TweenSequence sequence;
  for (int i = 1; i <= 3; ++i) sequence.InsertCallback(0.1f * static_cast<float>(i), [&fired, i] { fired.push_back(i); });
  sequence.AppendInterval(1.0f);
  struct GotoStep {
    float gotoSeconds;
    std::vector<int> expected;
  };
  // Repeating 0.25 s adds nothing, since the first goto already passed those callbacks. Going back
  // to 0 arms them again, so the last step fires all three once more.
  const GotoStep steps[] = {
      {0.25f, {1, 2}},
      {0.25f, {1, 2}},
      {0.95f, {1, 2, 3}},
      {0.0f, {1, 2, 3}},  // back: silent
      {0.3f, {1, 2, 3, 1, 2, 3}},
  };
  for (const GotoStep& step : steps) {
    SCOPED_TRACE(step.gotoSeconds);
    sequence.Goto(step.gotoSeconds);
    EXPECT_EQ(fired, step.expected);
  }
  // The first sequence is still alive and shares this vector, but it stands at 0.3 s with its
  // callbacks behind it, so the next frame adds calls from the new one alone.
  fired.clear();
  TweenSequence jumped;
  for (int i = 1; i <= 3; ++i) jumped.InsertCallback(0.1f * static_cast<float>(i), [&fired, i] { fired.push_back(i); });
  jumped.AppendInterval(2.0f);
  engine.RunFrame(1.0);
  EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
  Frames(1);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TweenTest, ANestedSequencePlaysInsideItsParentAndItsLoopsAddUp) {
  ValueBox box;
  int innerEnds = 0;
  TweenSequence inner;
  inner.Append(box.To(1.0f, 1.0f)).AppendCallback([&] { ++innerEnds; });
  TweenSequence outer;
  // The nested sequence fills 0.5 s to 1.5 s of an outer loop, so 1 s finds the box half way and 3
  // s ends both loops on 1 + 1 = 2.
  outer.AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Incremental);
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  EXPECT_TRUE(inner.AsTween().IsInSequence());
  Frames(4);
  EXPECT_FLOAT_EQ(box.value, 0.5f);
  Frames(4);
  // The second loop, before the nested sequence: it starts where the first left.
  EXPECT_FLOAT_EQ(box.value, 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(box.value, 2.0f);
  EXPECT_EQ(innerEnds, 2);
  EXPECT_FALSE(outer.IsAlive());
  EXPECT_FALSE(inner.IsAlive()) << "a nested sequence dies with its parent";
}

TEST_F(TweenTest, ATweenInASequenceIsPlayedByItAlone) {
  ValueBox box, other;
  Tween placed = box.To(4.0f, 1.0f);
  TweenSequence sequence;
  sequence.Append(placed);
  // These four calls do nothing to a placed tween, because its parent holds the clock and has
  // already laid out its length.
  placed.Pause();
  placed.Kill();
  placed.Goto(1.0f);
  placed.SetLoops(3);
  EXPECT_TRUE(placed.IsAlive());
  EXPECT_EQ(placed.Loops(), 1) << "its length is fixed on the time line";
  EXPECT_EQ(box.value, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(box.value, 2.0f);
  EXPECT_THROW(TweenSequence().Append(placed), std::invalid_argument) << "placed twice";
  Tween started = other.To(1.0f, 5.0f);
  Frames(1);
  EXPECT_THROW(TweenSequence().Append(started), std::invalid_argument);
  // A started sequence takes nothing more.
  sequence.Append(other.To(1.0f, 3.0f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
  sequence.Kill();
  EXPECT_FALSE(placed.IsAlive());
}

TEST_F(TweenTest, SequenceGotoRewindRestartCompleteAndTimeScale) {
  ValueBox first, second;
  int ends = 0;
  TweenSequence sequence;
  sequence.Append(first.To(4.0f, 1.0f)).Append(second.To(4.0f, 1.0f)).OnComplete([&] { ++ends; });
  sequence.Goto(1.5f);
  EXPECT_FLOAT_EQ(first.value, 4.0f);
  EXPECT_FLOAT_EQ(second.value, 2.0f);
  EXPECT_FLOAT_EQ(sequence.Elapsed(), 1.5f);
  sequence.Goto(0.5f);
  EXPECT_FLOAT_EQ(first.value, 2.0f);
  EXPECT_EQ(second.value, 0.0f) << "going back puts later tweens on their start";
  sequence.Rewind();
  EXPECT_EQ(first.value, 0.0f);
  Frames(4);
  EXPECT_EQ(first.value, 0.0f) << "rewound: paused";
  sequence.Restart();
  sequence.SetTimeScale(2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(first.value, 2.0f);
  sequence.Complete();
  EXPECT_FLOAT_EQ(second.value, 4.0f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(sequence.IsAlive());
}

// Loops so short that a jump lands past 2^53 of them, where adding one loop
// to the count no longer moves it on.
TEST_F(TweenTest, AGotoOnAnEndlessSequenceOfTinyLoopsEnds) {
  for (const float seconds : {0.11f, 0.22f, 0.37f, 2.0f}) {
    SCOPED_TRACE(seconds);
    int calls = 0;
    TweenSequence sequence;
    // At 0.11 s about 1e29 loops have gone by, so stepping through them one at a time would hang
    // the test; the goto has to reach the last loop directly.
    sequence.AppendInterval(1e-30f).AppendCallback([&] { ++calls; }).SetLoops(-1);
    sequence.Goto(seconds);
    EXPECT_TRUE(sequence.IsAlive());
    EXPECT_LE(calls, 2) << "the jump plays the last loop it reaches only";
    sequence.Kill();
  }
}

}  // namespace
}  // namespace coil::test
