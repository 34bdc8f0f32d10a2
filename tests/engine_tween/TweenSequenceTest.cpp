/*
 * Checks that a sequence plays its tweens, gaps and callbacks on one time line, that killing it
 * with completion lands everything on it, and that manager settings supply defaults for new
 * tweens. Append puts a tween at the end, Join beside the last one and Insert at a given time. The
 * sequence then drives the tweens it holds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TweenTestSupport.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/Tweens.h"

namespace coil::test {
namespace {

TEST_F(TweenTest, SequenceChainsMovesJoinsAndCallsBackAtItsPlaces) {
  std::string calls;
  TweenSequence sequence;
  sequence.Append(Tweens::MoveTo(*node, {4, 0, 0}, 1.0f))
      .Append(Tweens::MoveTo(*node, {4, 4, 0}, 1.0f))
      .Join(Tweens::ScaleTo(*node, {3, 3, 3}, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calls += "callback "; })
      .OnComplete([&] { calls += "complete "; });
  // Two moves of 1 s and the 0.5 s gap make 2.5 s; the joined scale runs inside the second move
  // and adds nothing.
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

  Frames(4);
  ExpectNear(node->Position(), {4, 0, 0});
  ExpectNear(node->LocalScale(), {1, 1, 1});
  Frames(2);
  // The second move started from where the first ended; the joined scale ran beside it.
  ExpectNear(node->Position(), {4, 2, 0});
  ExpectNear(node->LocalScale(), {3, 3, 3});
  EXPECT_TRUE(sequence.IsAlive());
  EXPECT_EQ(calls, "");
  Frames(4);
  ExpectNear(node->Position(), {4, 4, 0});
  EXPECT_FALSE(sequence.IsAlive());
  EXPECT_NE(calls.find("callback "), std::string::npos);
  EXPECT_NE(calls.find("complete "), std::string::npos);
  // With both words found, the matching length proves that each callback ran once, without fixing
  // which came first.
  EXPECT_EQ(calls.size(), std::string("callback complete ").size());
}

TEST_F(TweenTest, SequenceKilledWithCompletionLandsEveryTweenAndRefusesEndlessOnes) {
  bool completed = false;
  TweenSequence sequence;
  sequence.Append(Tweens::MoveTo(*node, {4, 0, 0}, 1.0f)).Insert(5.0f, Tweens::ScaleTo(*node, {2, 2, 2}, 1.0f));
  sequence.OnComplete([&] { completed = true; });
  Tween endless = Tweens::MoveTo(*engine.CreateNode("other"), {0, 0, 0}, 1.0f).SetLoops(-1);
  // An endless tween has no end after which the sequence could go on, so it is refused with an
  // exception.
  EXPECT_THROW(sequence.Append(endless), std::invalid_argument);
  EXPECT_TRUE(endless.IsAlive()) << "a refused tween stays as it was";
  Frames(1);
  sequence.Pause();
  Frames(8);
  ExpectNear(node->Position(), {1, 0, 0});
  sequence.Kill(true);
  // The scale was due at 5 s and had not begun, yet completion still has to land it.
  ExpectNear(node->LocalScale(), {2, 2, 2});
  EXPECT_TRUE(completed);
  EXPECT_FALSE(sequence.IsAlive());
  // A dead sequence takes no more tweens on its time line.
  sequence.Append(Tweens::MoveTo(*node, {9, 0, 0}, 1.0f));
  EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(TweenTest, SettingsGiveNewTweensTheirDefaultsAndTheirOwnSettersStillWin) {
  // Defaults are taken by tweens made afterwards, so the settings are changed before any are
  // created.
  Manager().Settings().defaultEase = Ease::OutQuad;
  Manager().Settings().defaultIgnoreTimeScale = true;
  engine.SetTimeScale(0.0f);
  Node* other = engine.CreateNode("other");
  Tweens::MoveTo(*node, {4, 0, 0}, 1.0f);
  Tweens::MoveTo(*other, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale(false);
  Frames(2);
  // Real time: half way, eased out; the other one is stopped with game time.
  EXPECT_NEAR(node->Position().x, 3.0f, 1e-5f);
  EXPECT_EQ(other->Position().x, 0.0f);
}

}  // namespace
}  // namespace coil::test
