/*
 * Runs tweens frame by frame to check which engine pass advances them, what the calls that act on
 * many tweens reach, how the manager counts them, what shared params change and what gets logged.
 * The tests work through the fixture's engine, node and manager. Frames(n) runs n frames of a
 * quarter second each, so an expected value is the tween's range times the seconds played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/EngineLog.h"
#include "engine/tween/TweenParams.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/Tweens.h"

namespace coil::test {
namespace {

struct UpdatePassCase {
  UpdateType type;
  FramePhase phase;
  float afterOneFrame;
};

// A tween of 0 -> 1 over a second, one frame of a quarter second with fixed steps of a tenth.
TEST_F(TweenTest, EachUpdateTypeAdvancesInItsOwnPass) {
  // A quarter second holds two whole steps of 0.1 and leaves 0.05 over, so a fixed-step case run
  // later could get a third step.
  engine.SetFixedDeltaTime(0.1f);
  const UpdatePassCase cases[] = {
      // First, while the fixed steps' accumulator is empty: two steps.
      {UpdateType::Fixed, FramePhase::FixedStep, 0.2f},
      {UpdateType::Normal, FramePhase::Update, 0.25f},
      {UpdateType::Late, FramePhase::LateUpdate, 0.25f},
      {UpdateType::Manual, FramePhase::Idle, 0.0f},
  };
  for (const UpdatePassCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float value = 0.0f;
    std::vector<FramePhase> phases;
    Tween tween = Tweens::FloatTo([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                      .SetUpdate(c.type)
                      .OnUpdate([&] { phases.push_back(engine.Phase()); });
    Frames(1);
    EXPECT_NEAR(value, c.afterOneFrame, 1e-5f);
    if (c.type != UpdateType::Manual) {
      // Stops the test if no update came, because back() on an empty vector is undefined.
      ASSERT_FALSE(phases.empty());
      EXPECT_EQ(phases.back(), c.phase);
    }
    // Most of the tween's second is still to come and its lambdas refer to locals of this loop
    // body, so it must die before they do.
    tween.Kill();
  }
  float manual = 0.0f;
  Tweens::FloatTo([&] { return manual; }, [&](float v) { manual = v; }, 1.0f, 1.0f).SetUpdate(UpdateType::Manual);
  Manager().ManualUpdate(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(manual, 0.5f) << "manual tweens advance at once, also in the frame they were made";
}

// x is the node's position right after the control; alive is checked on the first tween, playing
// on the second.
struct TweenControlCase {
  TweenControl control;
  float x;
  bool alive;
  bool playing;
};

// Two moves of the node to x = 4 over a second, one a second into it; the
// third tween (of another node) is never touched.
TEST_F(TweenTest, ControlByTargetOrIdReachesEveryTweenItSelects) {
  // Two frames bring the node to 4 x 0.5 = 2, where Pause, Play and Kill leave it. Complete lands
  // on 4, Goto at 0.75 s gives 3, and Rewind and Restart both return to 0 but only Restart plays
  // on.
  const TweenControlCase cases[] = {
      {TweenControl::Pause, 2.0f, true, false},   {TweenControl::Play, 2.0f, true, true},
      {TweenControl::Complete, 4.0f, false, false}, {TweenControl::Kill, 2.0f, false, false},
      {TweenControl::Goto, 3.0f, true, true},     {TweenControl::Rewind, 0.0f, true, false},
      {TweenControl::Restart, 0.0f, true, true},
  };
  Node* other = engine.CreateNode("other");
  for (const bool byId : {false, true}) {
    for (const TweenControlCase& c : cases) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.control) << (byId ? " by id" : " by target"));
      node->SetPosition(Vector3::Zero());
      Tween first = Tweens::MoveTo(*node, {4, 0, 0}, 1.0f).SetId("mover");
      Tween second = Tweens::ScaleTo(*node, {3, 3, 3}, 1.0f).SetId("mover");
      Tween untouched = Tweens::MoveTo(*other, {4, 0, 0}, 1.0f);
      Frames(2);
      const int reached = byId ? Tweens::Control(c.control, "mover", 0.75f) : Tweens::Control(c.control, *node, 0.75f);
      EXPECT_EQ(reached, 2);
      EXPECT_NEAR(node->Position().x, c.x, 1e-5f);
      EXPECT_EQ(first.IsAlive(), c.alive);
      EXPECT_EQ(second.IsPlaying(), c.playing);
      EXPECT_EQ(Tweens::IsTweening(*node, true), c.playing);
      EXPECT_TRUE(untouched.IsPlaying());
      // Clears up for the next row, whose count of 2 would be off with leftovers. Three die if the
      // pair survived the control, otherwise just the untouched one.
      EXPECT_EQ(Manager().KillAll(), c.alive ? 3 : 1);
    }
  }
}

TEST_F(TweenTest, CountsLeaveOutTheTweensOfASequence) {
  TweenSequence sequence;
  sequence.Append(Tweens::MoveTo(*node, {1, 0, 0}, 1.0f)).Append(Tweens::ScaleTo(*node, {2, 2, 2}, 1.0f));
  Tween paused = Tweens::MoveTo(*engine.CreateNode("other"), {1, 0, 0}, 1.0f);
  paused.Pause();
  EXPECT_EQ(Manager().PlayingCount(), 1);
  EXPECT_EQ(Manager().PausedCount(), 1);
  EXPECT_TRUE(Manager().IsTweening(*node)) << "the node's tweens are alive inside the sequence";
  EXPECT_EQ(Tweens::Control(TweenControl::Kill, *node), 0) << "its sequence plays them";
  // The two are the sequence and the paused tween; the sequence's own tweens die with it but are
  // not counted.
  EXPECT_EQ(Manager().KillAll(), 2);
  EXPECT_EQ(Manager().AliveCount(), 0u);
}

TEST_F(TweenTest, ParamsSetOnlyWhatTheyHoldOnEveryTweenGivenThem) {
  int completed = 0;
  TweenParams params;
  params.SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo).SetId("group").OnComplete([&] { ++completed; });
  Node* other = engine.CreateNode("other");
  // The delay is set before SetAs, so params that wrote a default delay over it would be caught.
  Tween a = Tweens::MoveTo(*node, {4, 0, 0}, 1.0f).SetDelay(0.5f).SetAs(params);
  Tween b = Tweens::MoveTo(*other, {4, 0, 0}, 1.0f).SetAs(params);
  EXPECT_FLOAT_EQ(a.Delay(), 0.5f) << "what the params do not hold stays";
  EXPECT_EQ(b.Loops(), 2);
  EXPECT_EQ(b.Id(), "group");
  Frames(2);
  EXPECT_FLOAT_EQ(other->Position().x, 3.0f);
  // Ten frames in all make 2.5 s, just enough for the slower tween: 0.5 s of delay and two loops
  // of 1 s. The second yoyo loop ends at the start, x = 0.
  Frames(8);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(other->Position().x, 0.0f);
}

struct LogBehaviourCase {
  LogBehaviour behaviour;
  bool noteLogged;
  bool warningLogged;
};

TEST_F(TweenTest, LogBehaviourDecidesWhatTheLibraryLogs) {
  const LogBehaviourCase cases[] = {
      {LogBehaviour::Default, false, true},
      {LogBehaviour::Verbose, true, true},
      {LogBehaviour::ErrorsOnly, false, false},
  };
  std::vector<LogType> logged;
  const EngineLog::ListenerId id = EngineLog::Subscribe(
      [&](const std::string& message, const std::string&, LogType type) {
        // Keeps only messages that begin with "Tween"; rfind from position 0 is a prefix test.
        if (message.rfind("Tween", 0) == 0) logged.push_back(type);
      });
  for (const LogBehaviourCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    Manager().Settings().logBehaviour = c.behaviour;
    logged.clear();
    Node* doomed = engine.CreateNode("doomed");
    Tweens::MoveTo(*doomed, {1, 0, 0}, 1.0f);
    doomed->DestroyNow();
    Frames(1);
    // Comparing the whole list demands exactly one entry of this type, so a second message fails
    // too.
    EXPECT_EQ(logged == std::vector<LogType>{LogType::Log}, c.noteLogged);
    logged.clear();
    Tween placed = Tweens::MoveTo(*node, {1, 0, 0}, 1.0f);
    TweenSequence().Append(placed);
    placed.Pause();
    EXPECT_EQ(logged == std::vector<LogType>{LogType::Warning}, c.warningLogged);
    Tweens::PathTo(*node, {}, 1.0f);
    EXPECT_EQ(logged.back(), LogType::Error) << "errors are always logged";
  }
  // The listener writes to the local list, so it must be gone before the test returns.
  EngineLog::Unsubscribe(id);
}

}  // namespace
}  // namespace coil::test
