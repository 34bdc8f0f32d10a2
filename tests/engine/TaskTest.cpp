/*
 * Checks on which frame coroutine tasks resume, and what ends them early. Worker's task methods
 * log each step with the frame count, so a test starts one with StartTask, advances the engine
 * frame by frame and compares the whole log. StartTask runs a task at once up to its first real
 * wait; the engine's frames carry it on from there. The later tests end tasks from outside, from
 * within or by tearing the engine down, and look at the handle, the running count or a counter of
 * destroyed coroutine frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/TaskScheduler.h"
#include "engine/Wait.h"

namespace coil::test {
namespace {

// Records "<step>@<frame>" as its tasks progress.
struct Worker : Component {
  std::vector<std::string> steps;
  bool flag = false;

  // The count is 0 until the first RunFrame, so a step that runs inside StartTask before any frame
  // is logged as "@0".
  void Mark(const std::string& step) { steps.push_back(step + "@" + std::to_string(GetEngine().FrameCount())); }

  Task NextFrames(int count) {
    for (int i = 0; i < count; ++i) {
      co_await Wait::NextFrame();
      Mark("next");
    }
  }
  Task EndOfFrames() {
    co_await Wait::EndOfFrame();
    Mark("eof");
    co_await Wait::EndOfFrame();
    Mark("eof");
  }
  Task GameSeconds(double seconds) {
    co_await Wait::Seconds(seconds);
    Mark("game");
  }
  Task RealSeconds(double seconds) {
    co_await Wait::RealSeconds(seconds);
    Mark("real");
  }
  Task UntilFlag() {
    // The lambda reads the member at each poll, so a test can flip it between two frames.
    co_await Wait::Until([this] { return flag; });
    Mark("until");
  }
  Task Inner() {
    Mark("inner-start");
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    Mark("inner-end");
  }
  Task Outer() {
    Mark("outer-start");
    // The nested task runs within this one: its first step is logged before this call suspends,
    // and the outer task goes on in the same frame in which the inner one ends.
    co_await Inner();
    Mark("outer-end");
  }
  Task Throwing() {
    // The wait makes the throw happen in a resumed frame and not inside StartTask.
    co_await Wait::NextFrame();
    throw std::runtime_error("boom");
  }
  Task Catching() {
    try {
      co_await Throwing();
    } catch (const std::runtime_error& e) {
      Mark(e.what());
    }
  }
  Task Forever() {
    // Owns a heap object so that ASan sees a leak if the frame is not destroyed.
    auto guard = std::make_unique<int>(7);
    // Never returns, so the task ends only by being stopped or by its coroutine frame being
    // destroyed.
    while (true) {
      co_await Wait::NextFrame();
      Mark("tick");
    }
  }
};

class TaskTest : public ::testing::Test {
protected:
  // Must stay the first member: the initializers of node and worker below use it.
  Engine engine;
  Node* node = engine.CreateNode("n");
  Worker* worker = node->AddComponent<Worker>();
  using Steps = std::vector<std::string>;
};

TEST_F(TaskTest, NextFrameResumesOncePerFrame) {
  engine.RunFrame(0.01);  // frame 1
  TaskHandle task = worker->StartTask(worker->NextFrames(2));
  EXPECT_TRUE(worker->IsTaskRunning(task));
  // Frames 2, 3 and 4. The two waits end on frames 2 and 3, so the last frame finds nothing left
  // to resume.
  engine.RunFrames(3, 0.01);
  EXPECT_EQ(worker->steps, (Steps{"next@2", "next@3"}));
  EXPECT_FALSE(worker->IsTaskRunning(task));
  EXPECT_EQ(worker->RunningTaskCount(), 0u);
}

TEST_F(TaskTest, EndOfFrameRunsAfterRenderingOfTheSameFrame) {
  struct Starter : Component {
    Worker* worker = nullptr;
    bool started = false;
    void Update() override {
      // exchange returns the old value, so only the first Update starts the task.
      if (!std::exchange(started, true)) worker->StartTask(worker->EndOfFrames());
    }
    void LateUpdate() override { worker->Mark("late"); }
  };
  Starter* starter = engine.CreateNode("s")->AddComponent<Starter>();
  starter->worker = worker;
  engine.RunFrames(3, 0.01);
  // The second wait begins during the end of frame 1 and must not be met by that same phase, hence
  // "eof@2" after "late@2".
  EXPECT_EQ(worker->steps, (Steps{"late@1", "eof@1", "late@2", "eof@2", "late@3"}));
}

TEST_F(TaskTest, EndOfFrameStartedBetweenFramesWaitsForTheNextFrame) {
  worker->StartTask(worker->EndOfFrames());
  engine.RunFrames(2, 0.01);
  EXPECT_EQ(worker->steps, (Steps{"eof@1", "eof@2"}));
}

TEST_F(TaskTest, SecondsFollowScaledGameTime) {
  worker->StartTask(worker->GameSeconds(1.0));
  // 0.25 and 0.5 are exact in binary, so eight frames add up to exactly 1.0 (8 * 0.25 * 0.5), and
  // reaching the length counts as done.
  engine.SetTimeScale(0.5f);
  engine.RunFrames(7, 0.25);  // game time 0.875
  EXPECT_TRUE(worker->steps.empty());
  engine.RunFrame(0.25);  // game time 1.0
  EXPECT_EQ(worker->steps, (Steps{"game@8"}));
}

TEST_F(TaskTest, RealSecondsIgnoreTheTimeScale) {
  // Game time stands still at scale 0, so only unscaled time can end the wait: 2 * 0.25 = 0.5.
  engine.SetTimeScale(0.0f);
  worker->StartTask(worker->RealSeconds(0.5));
  engine.RunFrames(2, 0.25);
  EXPECT_EQ(worker->steps, (Steps{"real@2"}));
}

TEST_F(TaskTest, ZeroSecondsStillWaitsAFrame) {
  engine.RunFrame(0.01);
  worker->StartTask(worker->GameSeconds(0.0));
  EXPECT_TRUE(worker->steps.empty());
  // Even a frame of zero length is enough, because the wait is already due.
  engine.RunFrame(0.0);
  EXPECT_EQ(worker->steps, (Steps{"game@2"}));
}

TEST_F(TaskTest, UntilPollsTheConditionEachFrame) {
  worker->StartTask(worker->UntilFlag());
  engine.RunFrames(3, 0.01);
  EXPECT_TRUE(worker->steps.empty());
  worker->flag = true;
  engine.RunFrame(0.01);
  EXPECT_EQ(worker->steps, (Steps{"until@4"}));
  worker->StartTask(worker->UntilFlag());  // already true: no wait
  EXPECT_EQ(worker->steps, (Steps{"until@4", "until@4"}));
}

TEST_F(TaskTest, NestedTaskIsAwaitedToCompletion) {
  worker->StartTask(worker->Outer());
  EXPECT_EQ(worker->steps, (Steps{"outer-start@0", "inner-start@0"}));
  engine.RunFrames(3, 0.01);
  // Inner's two waits end on frames 1 and 2; the outer task needs no extra frame to continue.
  EXPECT_EQ(worker->steps, (Steps{"outer-start@0", "inner-start@0", "inner-end@2", "outer-end@2"}));
  EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, ExceptionsPropagateOutOfNestedTasksAndAreLoggedAtTheTop) {
  LogCapture capture;
  worker->StartTask(worker->Catching());
  // Both tasks throw on frame 1, but Catching handles its exception itself, so just this one
  // reaches the scheduler and gives the single logged error.
  worker->StartTask(worker->Throwing());
  engine.RunFrame(0.01);
  EXPECT_EQ(worker->steps, (Steps{"boom@1"}));
  ASSERT_EQ(capture.errors.size(), 1u);
  EXPECT_NE(capture.errors[0].find("boom"), std::string::npos);
}

TEST_F(TaskTest, StopByHandleAndStopAll) {
  TaskHandle a = worker->StartTask(worker->Forever());
  TaskHandle b = worker->StartTask(worker->Forever());
  engine.RunFrame(0.01);
  worker->StopTask(a);
  EXPECT_FALSE(worker->IsTaskRunning(a));
  EXPECT_TRUE(worker->IsTaskRunning(b));
  engine.RunFrame(0.01);
  // Both tasks tick on frame 1; after a is stopped, only b ticks on frame 2.
  EXPECT_EQ(worker->steps, (Steps{"tick@1", "tick@1", "tick@2"}));
  worker->StopAllTasks();
  engine.RunFrame(0.01);
  EXPECT_EQ(worker->steps.size(), 3u);
  worker->StopTask(a);  // stale handles are ignored
}

TEST_F(TaskTest, StopByAnotherComponentIsIgnored) {
  Worker* other = engine.CreateNode("o")->AddComponent<Worker>();
  TaskHandle task = worker->StartTask(worker->Forever());
  // A handle works only through the component that started the task; passed to another one, it
  // changes nothing.
  other->StopTask(task);
  EXPECT_TRUE(worker->IsTaskRunning(task));
}

TEST_F(TaskTest, OwnerDestructionStopsTasks) {
  // Suspended inside Inner at this point, so destroying the owner has to end the outer and the
  // nested task together.
  TaskHandle task = worker->StartTask(worker->Outer());
  worker->DestroyNow();
  EXPECT_FALSE(engine.Tasks().IsRunning(task));
  EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
  // A task left behind would resume here on a component that is already gone.
  engine.RunFrames(3, 0.01);
}

TEST_F(TaskTest, DeactivationStopsTasksButDisablingDoesNot) {
  TaskHandle task = worker->StartTask(worker->Forever());
  // Disabling the component leaves its tasks running, which gives the one tick; deactivating the
  // node stops them for good.
  worker->SetEnabled(false);
  engine.RunFrame(0.01);
  EXPECT_TRUE(worker->IsTaskRunning(task));
  node->SetActive(false);
  EXPECT_FALSE(worker->IsTaskRunning(task));
  engine.RunFrame(0.01);
  EXPECT_EQ(worker->steps, (Steps{"tick@1"}));

  LogCapture capture;
  // The refusal shows twice: a null handle for the caller and one logged error.
  EXPECT_TRUE(worker->StartTask(worker->Forever()).IsNull());  // inactive node
  EXPECT_EQ(capture.errors.size(), 1u);
}

TEST_F(TaskTest, TaskThatDestroysItsOwnerWhileRunning) {
  struct Suicidal : Component {
    int after = 0;
    Task Run() {
      co_await Wait::NextFrame();
      GetNode().DestroyNow();
      ++after;  // the component's memory lives until the end of the frame
      co_await Wait::NextFrame();
      ++after;
    }
  };
  Suicidal* s = engine.CreateNode("s")->AddComponent<Suicidal>();
  s->StartTask(s->Run());
  engine.RunFrames(3, 0.01);
  // Only the scheduler is asked, because s no longer points to a living component after these
  // frames.
  EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, TaskStoppingItselfWhileRunning) {
  struct Quitter : Component {
    TaskHandle self;
    int reached = 0;
    Task Run() {
      co_await Wait::NextFrame();
      // Stopping a task from its own code takes effect at its next wait: the line after this still
      // runs, so reached becomes 1 but never 2.
      StopTask(self);
      ++reached;
      co_await Wait::NextFrame();
      ++reached;
    }
  };
  Quitter* q = engine.CreateNode("q")->AddComponent<Quitter>();
  // self is set only after StartTask returns. That is early enough because Run waits a frame
  // before it uses the handle.
  q->self = q->StartTask(q->Run());
  engine.RunFrames(3, 0.01);
  EXPECT_EQ(q->reached, 1);
  EXPECT_FALSE(q->IsTaskRunning(q->self));
}

// Counts its destructions: a coroutine frame holding one is destroyed exactly
// when the count goes up.
struct FrameSentinel {
  // Points to a counter of the test, which must outlive every coroutine frame that holds a
  // sentinel.
  int* destroyed;
  explicit FrameSentinel(int* counter) : destroyed(counter) {}
  // A copy would count a second destruction for the same frame.
  FrameSentinel(const FrameSentinel&) = delete;
  FrameSentinel& operator=(const FrameSentinel&) = delete;
  ~FrameSentinel() { ++*destroyed; }
};

struct SentinelWorker : Component {
  Task Forever(int* destroyed) {
    FrameSentinel sentinel(destroyed);
    while (true) co_await Wait::NextFrame();
  }
  Task Inner(int* destroyed) {
    FrameSentinel sentinel(destroyed);
    // Far longer than the test's two frames of 0.01, so the task is still suspended at teardown.
    co_await Wait::Seconds(1000.0);
  }
  Task Outer(int* destroyed) {
    FrameSentinel sentinel(destroyed);
    co_await Inner(destroyed);
  }
  Task Waiting(int* destroyed) {
    FrameSentinel sentinel(destroyed);
    co_await Wait::Until([] { return false; });
  }
};

TEST_F(TaskTest, EngineTeardownDestroysSuspendedTasks) {
  // Declared before the engine, so that it still exists when the engine's teardown destroys the
  // sentinels.
  int destroyed = 0;
  auto local = std::make_unique<Engine>();
  auto* w = local->CreateNode("w")->AddComponent<SentinelWorker>();
  w->StartTask(w->Forever(&destroyed));
  w->StartTask(w->Outer(&destroyed));  // two frames: the outer and the nested task
  w->StartTask(w->Waiting(&destroyed));
  local->RunFrames(2, 0.01);
  EXPECT_EQ(destroyed, 0) << "the tasks are suspended, not finished";
  local.reset();
  // One frame for Forever, two for Outer with its Inner, one for Waiting: 1 + 2 + 1 = 4.
  EXPECT_EQ(destroyed, 4) << "every suspended frame, nested ones included, is destroyed once";
}

}  // namespace
}  // namespace coil::test
