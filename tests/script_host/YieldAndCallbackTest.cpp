/*
 * Checks in which engine frame a script callback runs once the wait given to YieldAndCallback is
 * over. The fixture's FrameOfCallback starts the wait, steps the engine by hand and watches the
 * Recorder notes that the scripts write, so notes are the channel from script back to test. A
 * table drives the ordinary waits, and separate tests cover nesting, cancellation, a failing
 * coroutine and a refused value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HostFixture.h"

namespace coil::test {
namespace {

using ::testing::HasSubstr;

class YieldAndCallbackTest : public HostFixture {
protected:
  void SetUp() override {
    component = AddComponentHolder("waiter");
    node = &component->GetNode();
  }

  // Starts YieldAndCallback(toYield, note 'done') and answers the frame at
  // which the callback ran (0: not within the frames).
  int FrameOfCallback(const std::string& toYield, int frames, double frameTime = 0.1) {
    // The script runs before the first RunFrame, so a callback in the very next frame gives 1.
    const std::uint64_t start = engine.FrameCount();
    Run("comp:YieldAndCallback(" + toYield + ", function() Native.Test.Recorder.Note('done') end)");
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(frameTime);
      // Compares just the newest note, so notes written by a nested task before 'done' do no harm.
      if (!Recorder::notes.empty() && Recorder::notes.back() == "done") {
        return static_cast<int>(engine.FrameCount() - start);
      }
    }
    return 0;
  }

  Node* node = nullptr;
  LuaComponent* component = nullptr;
};

struct WaitCase {
  const char* name;
  const char* toYield;
  float timeScale;
  int frame;
};

class YieldWaitTest : public YieldAndCallbackTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(YieldWaitTest, CallsBackOnceTheWaitIsOver) {
  // Set before the wait starts, so the whole wait runs under this scale.
  engine.SetTimeScale(GetParam().timeScale);
  EXPECT_EQ(FrameOfCallback(GetParam().toYield, 20), GetParam().frame);
  EXPECT_EQ(std::count(Recorder::notes.begin(), Recorder::notes.end(), "done"), 1);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Frames last 0.1 s. Half a second is 5 frames, or 10 at scale 0.5, where a frame adds 0.05 s of
// game time. A bare yield costs 1 frame, so the coroutine case takes 1 + 3 = 4, and wrapping a
// coroutine in another adds none.
INSTANTIATE_TEST_SUITE_P(
    Waits, YieldWaitTest,
    ::testing::Values(
        WaitCase{"NoValueIsTheNextFrame", "nil", 1.0f, 1},
        WaitCase{"EndOfFrameBetweenFramesIsTheNextFramesEnd", "Native.WaitForEndOfFrame()", 1.0f, 1},
        WaitCase{"SecondsOfGameTime", "Native.WaitForSeconds(0.5)", 1.0f, 5},
        WaitCase{"SecondsFollowTheTimeScale", "Native.WaitForSeconds(0.5)", 0.5f, 10},
        WaitCase{"RealSecondsIgnoreTheTimeScale", "Native.WaitForSecondsRealtime(0.5)", 0.5f, 5},
        WaitCase{"CoroutineRunsToItsEnd",
                 "coroutine.create(function() coroutine.yield() coroutine.yield(Native.WaitForSeconds(0.3)) "
                 "Native.Test.Recorder.Note('nested end') end)",
                 1.0f, 4},
        WaitCase{"FunctionRunsAsACoroutine", "function() coroutine.yield() coroutine.yield() end", 1.0f, 2},
        WaitCase{"NestedCoroutines",
                 "function() coroutine.yield(function() coroutine.yield() coroutine.yield() end) end", 1.0f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YieldAndCallbackTest, NestedTaskEndsBeforeTheCallback) {
  FrameOfCallback("function() coroutine.yield() Native.Test.Recorder.Note('nested end') end", 5);
  EXPECT_EQ(Recorder::Joined(), "nested end done");
}

TEST_F(YieldAndCallbackTest, ComponentDestroyedOrNodeDeactivatedFirstMeansNoCallback) {
  Run("comp:YieldAndCallback(Native.WaitForSeconds(0.2), function() Native.Test.Recorder.Note('late') end)");
  node->SetActive(false);
  node->SetActive(true);
  // 0.5 s is well past the 0.2 s wait, so silence means deactivation dropped the wait and did not
  // merely pause it.
  engine.RunFrames(5, 0.1);
  Run("comp:YieldAndCallback(nil, function() Native.Test.Recorder.Note('late') end)");
  // No frame has run since the call, so the callback is still pending when the component goes.
  component->DestroyNow();
  engine.RunFrames(3, 0.1);
  EXPECT_TRUE(Recorder::notes.empty());
}

TEST_F(YieldAndCallbackTest, FailingCoroutineIsReportedAndEndsTheWait) {
  // The error is raised on resuming in frame 1, and the callback still runs in that same frame.
  EXPECT_EQ(FrameOfCallback("function() coroutine.yield() error('stuck') end", 3), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("test:1: stuck"));
  EXPECT_THAT(errors[0], HasSubstr("stack traceback:"));
}

TEST_F(YieldAndCallbackTest, ValueThatCannotBeWaitedForIsAnErrorOfTheCall) {
  EXPECT_FALSE(CSLuaBridge::luaEnv()->DoString("comp:YieldAndCallback('soon', function() end)", "test"));
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), HasSubstr("LuaComponent.YieldAndCallback: cannot wait for a string"));
  // The refused call must not leave a task behind.
  EXPECT_EQ(component->RunningTaskCount(), 0u);
}

}  // namespace
}  // namespace coil::test
