/*
 * Pins down the order in which an engine calls its components and services, using recorders that
 * append each callback to a shared log. The tests build nodes, run frames of chosen length and
 * compare the log with the expected sequence. They cover fixed steps, time scaling and bounds on
 * frame time, then activation and destruction, including changes made from inside a callback. Many
 * run a first frame and clear the log, so that Awake, OnEnable and Start do not clutter what is
 * compared. Frames of 0.001 s are used where no fixed step should occur.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace coil::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
  CallLog log;  // outlives the engine, whose teardown still reports
  Engine engine;
};

TEST_F(LifecycleTest, AwakeAndOnEnableOnAddStartBeforeFirstFrame) {
  Node* node = engine.CreateNode("n");
  AddRecorder(*node, log, "a");
  // Both callbacks have run by the time AddRecorder returns, with no frame needed; Start waits for
  // the first frame.
  EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable"}));
  engine.SetFixedDeltaTime(0.02f);
  // The frame is exactly as long as the fixed step, so one FixedUpdate falls due, and it comes
  // after Start but before Update.
  engine.RunFrame(0.02);
  EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
  struct Case {
    float rate;
    double frameTime;
    int frames;
    // Total over all frames, as leftover time carries from one frame to the next. At 50 Hz, 60
    // frames of 1/60 s make one second and so 50 steps. At 30 Hz a 0.5 s frame would need 15 steps
    // but gets 8, so two frames give 16 and not 30.
    int expectedSteps;
  };
  const Case cases[] = {
      {50.0f, 1.0 / 60.0, 60, 50},   // fewer steps than frames
      {50.0f, 1.0 / 25.0, 10, 20},   // two steps per frame
      {50.0f, 0.02, 7, 7},           // one each
      {50.0f, 1.0 / 150.0, 9, 3},    // one every third frame
      {30.0f, 0.5, 2, 16},           // capped at 8 per frame, excess dropped
  };
  for (const Case& c : cases) {
    CallLog l;
    Engine e;
    e.SetFixedRate(c.rate);
    AddRecorder(*e.CreateNode("n"), l, "a");
    e.RunFrames(c.frames, c.frameTime);
    EXPECT_EQ(l.Count("a.FixedUpdate"), c.expectedSteps) << c.rate << " Hz, frame " << c.frameTime;
    EXPECT_EQ(static_cast<int>(e.FixedStepCount()), c.expectedSteps);
    EXPECT_EQ(l.Count("a.Update"), c.frames);
  }
}

TEST_F(LifecycleTest, TimeScaleScalesGameTimeAndFixedSteps) {
  AddRecorder(*engine.CreateNode("n"), log, "a");
  engine.SetTimeScale(0.5f);
  engine.RunFrames(4, 0.02);
  EXPECT_DOUBLE_EQ(engine.UnscaledTime(), 0.08);
  // Four frames of 0.02 s at half speed make 0.04 s of game time, enough for two fixed steps,
  // while the unscaled clock shows the full 0.08 s.
  EXPECT_NEAR(engine.Time(), 0.04, 1e-12);
  EXPECT_EQ(log.Count("a.FixedUpdate"), 2);
  EXPECT_FLOAT_EQ(engine.DeltaTime(), 0.01f);
  engine.SetTimeScale(0.0f);
  // At scale zero the frame still runs and is counted, but game time stands still and no further
  // fixed step falls due.
  engine.RunFrame(0.02);
  EXPECT_EQ(log.Count("a.FixedUpdate"), 2);
  EXPECT_EQ(engine.FrameCount(), 5u);
  LogCapture capture;
  // A negative scale logs one error, and the scale still reads zero afterwards.
  engine.SetTimeScale(-1.0f);
  EXPECT_EQ(engine.TimeScale(), 0.0f);
  EXPECT_EQ(capture.errors.size(), 1u);
}

TEST_F(LifecycleTest, FrameTimesThatAreNoTimeOrTooLongAreBounded) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMax = Engine::kMaxFrameSeconds;
  struct Case {
    const char* name;
    double frameTime;
    double counted;  // the frame time the frame runs with
  };
  const Case cases[] = {
      {"NaN", std::nan(""), 0.0},
      {"negative", -0.5, 0.0},
      {"minus infinity", -kInf, 0.0},
      {"zero", 0.0, 0.0},
      {"a normal frame", 0.25, 0.25},
      {"the longest frame", kMax, kMax},
      {"a minute", 60.0, kMax},
      {"infinity", kInf, kMax},
      {"the largest double", std::numeric_limits<double>::max(), kMax},
  };
  for (const Case& c : cases) {
    CallLog l;
    Engine e;
    e.SetFixedRate(50.0f);
    // With a scale of 2, the checks can tell that the bound applies to the raw frame time, before
    // scaling: game time may reach twice the longest frame.
    e.SetTimeScale(2.0f);
    AddRecorder(*e.CreateNode("n"), l, "a");
    e.RunFrame(c.frameTime);
    EXPECT_EQ(e.FrameCount(), 1u) << c.name;
    EXPECT_EQ(l.Count("a.Update"), 1) << c.name;
    EXPECT_DOUBLE_EQ(e.UnscaledTime(), c.counted) << c.name;
    EXPECT_DOUBLE_EQ(e.Time(), 2.0 * c.counted) << c.name;
    EXPECT_FLOAT_EQ(e.DeltaTime(), static_cast<float>(2.0 * c.counted)) << c.name;
    // Only an upper limit is checked, since long frames run into the cap: 0.25 s becomes 0.5 s of
    // game time, which would be 25 steps at 50 Hz.
    EXPECT_LE(l.Count("a.FixedUpdate"), e.MaxFixedStepsPerFrame()) << c.name;
    // The clocks stay usable: the next frames step as usual.
    const std::uint64_t steps = e.FixedStepCount();
    // Each 0.01 s frame is 0.02 s of game time, exactly one step at 50 Hz. Five frames must
    // therefore add five steps; a NaN or infinity left in the accumulator, or a backlog kept from
    // a long frame, would break that count.
    e.RunFrames(5, 0.01);
    EXPECT_EQ(e.FixedStepCount(), steps + 5) << c.name;
  }
}

TEST_F(LifecycleTest, AFrameRunFromInsideAFrameIsRefusedWithAnError) {
  // Asks for another frame from both callbacks, after logging, so that a nested frame would show
  // up as extra lines in the log.
  struct Reentrant : Recorder {
    void Update() override {
      Recorder::Update();
      GetEngine().RunFrame(0.5);
    }
    void FixedUpdate() override {
      Recorder::FixedUpdate();
      GetEngine().RunFrame(0.5);
    }
  };
  AddRecorder<Reentrant>(*engine.CreateNode("n"), log, "a");
  LogCapture capture;
  engine.SetFixedRate(50.0f);
  engine.RunFrame(0.02);
  EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  EXPECT_EQ(engine.FrameCount(), 1u);
  EXPECT_EQ(engine.FixedStepCount(), 1u);
  // Had either nested call gone through, its 0.5 s would show up here.
  EXPECT_DOUBLE_EQ(engine.UnscaledTime(), 0.02);
  // One error from FixedUpdate and one from Update, since the 0.02 s frame holds a single fixed
  // step.
  ASSERT_EQ(capture.errors.size(), 2u);
  EXPECT_EQ(capture.errors[0], "Engine.RunFrame: a frame is already running");
  EXPECT_FALSE(engine.InFrame());
}

TEST_F(LifecycleTest, LateUpdateFollowsEveryUpdateOfTheFrame) {
  Node* node = engine.CreateNode("n");
  AddRecorder(*node, log, "a");
  AddRecorder(*engine.CreateNode("m"), log, "b");
  engine.RunFrame(0.001);
  log.lines.clear();
  engine.RunFrame(0.001);
  // The two components sit on separate nodes, which shows that the phases are kept apart across
  // the whole engine and not merely within a node.
  EXPECT_EQ(log.lines, (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Logs its frames; may add another service from inside one.
struct LoggingService : FrameService {
  LoggingService(CallLog& log, std::string tag) : log(log), tag(std::move(tag)) {}
  void OnFrame() override {
    log.Add(tag, "OnFrame");
    if (onFrame) onFrame();
  }
  // Held by reference, so the log must outlive the service.
  CallLog& log;
  std::string tag;
  std::function<void()> onFrame;
};

TEST_F(LifecycleTest, FrameServicesRunBeforeUpdateWhileTheyLive) {
  AddRecorder(*engine.CreateNode("n"), log, "a");
  auto first = std::make_shared<LoggingService>(log, "first");
  auto added = std::make_shared<LoggingService>(log, "added");
  engine.AddFrameService(first);
  engine.AddFrameService(first);
  // Runs on each frame of the first service, so the same service is added again in the second
  // frame. That repeat must neither fail nor make it run twice.
  first->onFrame = [&] { engine.AddFrameService(added); };
  engine.RunFrame(0.001);
  log.lines.clear();
  // The one added during the last frame runs from this one on; adding again changes nothing.
  engine.RunFrame(0.001);
  EXPECT_EQ(log.lines, (Lines{"first.OnFrame", "added.OnFrame", "a.Update", "a.LateUpdate"}));
  // Drops the test's only owning pointer. The engine does not keep a service alive, so it stops
  // being called without having to be removed.
  first.reset();
  log.lines.clear();
  engine.RunFrame(0.001);
  EXPECT_EQ(log.lines, (Lines{"added.OnFrame", "a.Update", "a.LateUpdate"}));
  EXPECT_TRUE(engine.HasFrameService(*added));
}

TEST_F(LifecycleTest, DisableAndDestroyOrder) {
  Node* parent = engine.CreateNode("p");
  Node* child = engine.CreateNode("c", parent);
  AddRecorder(*parent, log, "p");
  AddRecorder(*child, log, "c");
  engine.RunFrame(0.001);
  log.lines.clear();

  parent->SetActive(false);
  // Deactivating the parent reaches the child as well, parent first.
  EXPECT_EQ(log.lines, (Lines{"p.OnDisable", "c.OnDisable"}));
  parent->SetActive(true);
  log.lines.clear();

  parent->DestroyNow();
  // The whole subtree is disabled before any of it is destroyed, so p.OnDestroy comes after
  // c.OnDisable. Both passes go from parent to child.
  EXPECT_EQ(log.lines, (Lines{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(engine.RootCount(), 0u);
}

TEST_F(LifecycleTest, ComponentEnabledFlag) {
  Node* node = engine.CreateNode("n");
  Recorder* a = AddRecorder(*node, log, "a");
  engine.RunFrame(0.001);
  a->SetEnabled(false);
  engine.RunFrame(0.001);
  a->SetEnabled(true);
  engine.RunFrame(0.001);
  // Three frames ran, but the component was disabled for the middle one. OnEnable counts two, one
  // from being added and one from being enabled again, while Start is not repeated.
  EXPECT_EQ(log.Count("a.Update"), 2);
  EXPECT_EQ(log.Count("a.OnDisable"), 1);
  EXPECT_EQ(log.Count("a.OnEnable"), 2);
  EXPECT_EQ(log.Count("a.Start"), 1);
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivated) {
  Node* node = engine.CreateNode("n");
  node->SetActive(false);
  AddRecorder(*node, log, "a");
  engine.RunFrame(0.001);
  // Even a full frame does not wake a component whose node is inactive.
  EXPECT_TRUE(log.lines.empty());
  node->SetActive(true);
  EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, NeverAwakeComponentGetsNoOnDestroy) {
  Node* node = engine.CreateNode("n");
  node->SetActive(false);
  AddRecorder(*node, log, "a");
  // OnDestroy pairs with Awake: a component that never woke leaves the log empty, without an
  // OnDisable either.
  node->DestroyNow();
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LifecycleTest, EndOfFrameDestructionKeepsTheNodeForTheRestOfTheFrame) {
  Node* node = engine.CreateNode("n");
  AddRecorder(*node, log, "a");
  // The handle can still be asked about the node after it is gone, which a raw pointer could not.
  Handle<Node> handle = node;

  struct Killer : Component {
    Handle<Node> victim;
    void Update() override {
      if (Node* n = victim.Get()) n->Destroy();
    }
  };
  Node* killerNode = engine.CreateNode("k");
  // Moves the killer ahead of the victim among the root nodes, although it was created later.
  killerNode->SetSiblingIndex(0);
  killerNode->AddComponent<Killer>()->victim = handle;

  engine.RunFrame(0.001);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(log.Count("a.Update"), 1);
  EXPECT_EQ(log.Count("a.LateUpdate"), 1);
  EXPECT_EQ(log.Count("a.OnDestroy"), 1);
  // Destroy only marks the node during Update; the teardown comes after LateUpdate but before
  // RunFrame returns.
  EXPECT_LT(log.IndexOf("a.LateUpdate"), log.IndexOf("a.OnDestroy"));
}

// Adds a component to another node while Update runs, or destroys one.
struct Spawner : Component {
  std::function<void()> onUpdate;
  void Update() override {
    // Empties the member before calling, so the action runs once and later frames do nothing. The
    // callable lives in a temporary during the call, so it does not depend on the member.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

TEST_F(LifecycleTest, ComponentsAddedDuringDispatchStartBeforeTheirFirstFrame) {
  Node* node = engine.CreateNode("n");
  Spawner* spawner = node->AddComponent<Spawner>();
  spawner->onUpdate = [&] { AddRecorder(*engine.CreateNode("late"), log, "x"); };
  engine.RunFrame(0.001);
  // Awake and OnEnable run at once, inside the spawner's Update, but the newcomer gets no Start,
  // Update or LateUpdate in that frame.
  EXPECT_EQ(log.lines, (Lines{"x.Awake", "x.OnEnable"}));
  engine.RunFrame(0.02);
  EXPECT_EQ(log.lines, (Lines{"x.Awake", "x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsDestroyedDuringDispatchAreSkipped) {
  Node* first = engine.CreateNode("first");
  Spawner* spawner = first->AddComponent<Spawner>();
  Node* victim = engine.CreateNode("victim");
  AddRecorder(*victim, log, "v");
  AddRecorder(*engine.CreateNode("after"), log, "w");
  engine.RunFrame(0.001);
  log.lines.clear();
  // Set only after the first frame, when all three nodes have started. The victim is created
  // between the spawner and "after", so it is destroyed just before its turn: it gets no Update,
  // and the one behind it must not be skipped.
  spawner->onUpdate = [&] { victim->DestroyNow(); };
  engine.RunFrame(0.001);
  EXPECT_EQ(log.lines, (Lines{"v.OnDisable", "v.OnDestroy", "w.Update", "w.LateUpdate"}));
}

TEST_F(LifecycleTest, SelfDestructionInsideUpdateIsSafe) {
  struct SelfDestroyer : Component {
    int updates = 0;
    void Update() override {
      ++updates;
      GetNode().DestroyNow();
      // Still readable: memory is kept until the end of the frame.
      EXPECT_TRUE(IsDestroyed());
      EXPECT_EQ(updates, 1);
    }
  };
  Handle<Component> handle = engine.CreateNode("n")->AddComponent<SelfDestroyer>();
  // The second frame would call Update again if the component were still queued, and the check on
  // updates would catch it.
  engine.RunFrames(2, 0.001);
  EXPECT_TRUE(handle.IsDestroyed());
}

TEST_F(LifecycleTest, DestroyNowDuringDeactivationWaitsForTheChangeToFinish) {
  struct DestroyOnDisable : Component {
    Node* target = nullptr;
    // Called while the parent is still passing its deactivation down, before b has had its own
    // OnDisable.
    void OnDisable() override { target->DestroyNow(); }
  };
  Node* parent = engine.CreateNode("p");
  Node* a = engine.CreateNode("a", parent);
  Node* b = engine.CreateNode("b", parent);
  AddRecorder(*b, log, "b");
  a->AddComponent<DestroyOnDisable>()->target = b;
  Handle<Node> bHandle = b;
  log.lines.clear();
  parent->SetActive(false);
  EXPECT_FALSE(bHandle.IsAlive());
  // The request is put off, so b gets one OnDisable and then OnDestroy, and is gone once SetActive
  // returns. Only a is left under the parent.
  EXPECT_EQ(log.lines, (Lines{"b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(parent->ChildCount(), 1u);
}

TEST_F(LifecycleTest, ComponentWithoutFrameCallbacksIsNotQueued) {
  struct Passive : Component {};
  struct OnlyLate : Component {
    // Overriding the callback is enough to be queued, even with an empty body.
    void LateUpdate() override {}
  };
  Node* node = engine.CreateNode("n");
  node->AddComponent<Passive>();
  node->AddComponent<OnlyLate>();
  engine.RunFrame(0.001);
  EXPECT_EQ(engine.Dispatcher().Count(FrameDispatcher::kUpdate), 0u);
  EXPECT_EQ(engine.Dispatcher().Count(FrameDispatcher::kFixedUpdate), 0u);
  EXPECT_EQ(engine.Dispatcher().Count(FrameDispatcher::kLateUpdate), 1u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledActiveComponents) {
  AddRecorder(*engine.CreateNode("n"), log, "a");
  Node* off = engine.CreateNode("off");
  AddRecorder(*off, log, "b");
  off->SetActive(false);
  log.lines.clear();
  engine.SetApplicationPaused(true);
  // Setting the state it already has sends nothing, hence a single Pause in the log.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(log.lines, (Lines{"a.Pause", "a.Resume"}));
}

TEST_F(LifecycleTest, CurrentEngineSurvivesOutOfOrderDestruction) {
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  // Creating an engine makes it the current one.
  EXPECT_EQ(Engine::Current(), second.get());
  first->MakeCurrent();
  EXPECT_EQ(Engine::Current(), first.get());
  first.reset();
  // The engine that was current before takes over again, here the second and not the fixture's,
  // although the first was made current by hand.
  EXPECT_EQ(Engine::Current(), second.get());
  second.reset();
  EXPECT_EQ(Engine::Current(), &engine);
}

TEST_F(LifecycleTest, EngineDestructionDestroysEverything) {
  // Declared outside the inner scope, because the engine's teardown still writes OnDestroy to it.
  CallLog l;
  {
    Engine e;
    AddRecorder(*e.CreateNode("n"), l, "a");
    e.RunFrame(0.001);
  }
  EXPECT_EQ(l.Count("a.OnDestroy"), 1);
  EXPECT_EQ(Engine::Current(), &engine);
}

}  // namespace
}  // namespace coil::test
