/*
 * Drives the engine in fixed steps and records two streams: the index passed to the enter-frame
 * callback, and the game's index at each logic frame. The second comes from a snake placed outside
 * the map, whose collide callback fires on logic frames. Tests start paused, with no enter-frame
 * callback and a logic frequency of 1, so nothing is counted until a test unpauses.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "MatchFixture.h"

namespace coil::Snake::test {
namespace {

class FrameDriver : public MatchFixture {
protected:
  void SetUp() override {
    MatchFixture::SetUp();
    // Matches the time Steps passes per frame, so one RunFrame is one fixed step. The base SetUp
    // must run first because it creates the engine.
    engine->SetFixedDeltaTime(0.02f);
    // A snake out of the map reports every logic frame it runs.
    SnakeCS* snake = AddSnake(1);
    snake->AddLogicNodeToHeads(-5.0f, 50.0f, 0.0f, 3);
    snake->SetOnCollide([this](int) { logicFrames.push_back(game->frameIndex); });
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine->RunFrame(0.02);
  }
  std::vector<int> logicFrames;
  std::vector<int> scriptFrames;
};

TEST_F(FrameDriver, LivesOnThePersistentRoot) {
  EXPECT_EQ(GameCS::GetInstance(), game);
  Node* node = engine->Find("RUV/GameCS");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetComponent<GameCS>(), game);
  EXPECT_EQ(game->ClassName(), "Snake.GameCS");
  game->SetMapData(1, 200, 150);
  EXPECT_EQ(game->mapType, 1);
  EXPECT_EQ(game->mapSize, Vector2(200.0f, 150.0f));
  // Unpausing and moving to 40 gives Init something to undo.
  game->SetPause(false);
  game->SetFrameIndex(40);
  game->Init();
  EXPECT_TRUE(game->IsPause());
  EXPECT_EQ(game->frameIndex, 0);
}

TEST_F(FrameDriver, PausedCountsNothingButStillLaysOut) {
  game->SetOnEnterFrame([this](int index) { scriptFrames.push_back(index); });
  SnakeCS* mover = AddSnake(2);
  mover->AddLogicNodeToHeads(50.0f, 50.0f, 0.0f, 5);
  Steps(3);
  EXPECT_TRUE(scriptFrames.empty());
  EXPECT_TRUE(logicFrames.empty());
  EXPECT_EQ(game->frameIndex, 0);
  mover->MoveTo(52.0f, 50.0f, 1.0f, 0.0f);
  Steps(1);
  EXPECT_EQ(mover->VHead.Get()->Position(), Vector3(52.0f, 50.0f, 0.0f));
  game->SetPause(false);
  Steps(2);
  EXPECT_EQ(scriptFrames, (std::vector<int>{1, 2}));
  EXPECT_EQ(logicFrames, (std::vector<int>{1, 2}));
  // The index survives a pause.
  game->SetPause(true);
  Steps(2);
  game->SetPause(false);
  Steps(1);
  EXPECT_EQ(scriptFrames, (std::vector<int>{1, 2, 3}));
}

TEST_F(FrameDriver, EveryThirdStepIsALogicFrame) {
  game->SetLogicFrameFrequency(3);
  // The scripts' step runs before that step's logic frame.
  std::vector<int> order;
  game->SetOnEnterFrame([&](int index) {
    scriptFrames.push_back(index);
    order.push_back(index);
  });
  // Replaces the callback from SetUp. Logic frames go into order negated, so step 3 shows as 3,
  // -3.
  snakes->Find(1)->SetOnCollide([&](int) {
    logicFrames.push_back(game->frameIndex);
    order.push_back(-game->frameIndex);
  });
  game->SetPause(false);
  Steps(9);
  EXPECT_EQ(scriptFrames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(logicFrames, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, -3, 4, 5, 6, -6, 7, 8, 9, -9}));
}

TEST_F(FrameDriver, WithoutACallbackTheIndexStands) {
  struct Case {
    int index;
    int frequency;
    std::size_t logicFrames;
  };
  game->SetPause(false);
  // The index stays put, and a step is a logic frame when index % frequency is 0: 6 % 3 is 0, so
  // all four steps count; 1 % 3 is 1, so none do.
  for (const Case c : {Case{0, 3, 4}, Case{1, 3, 0}, Case{6, 3, 4}, Case{5, 1, 4}}) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << ", frequency " << c.frequency);
    logicFrames.clear();
    game->SetFrameIndex(c.index);
    game->SetLogicFrameFrequency(c.frequency);
    Steps(4);
    EXPECT_EQ(game->frameIndex, c.index);
    EXPECT_EQ(logicFrames.size(), c.logicFrames);
  }
}

TEST_F(FrameDriver, TheCallbackMayMoveTheIndex) {
  game->SetLogicFrameFrequency(5);
  game->SetOnEnterFrame([this](int index) {
    scriptFrames.push_back(index);
    // The frequency is checked after the callback, on the index it leaves: 2 becomes 10, 10 % 5 is
    // 0, so this step is a logic frame.
    if (index == 2) game->SetFrameIndex(10);
  });
  game->SetPause(false);
  Steps(3);
  EXPECT_EQ(scriptFrames, (std::vector<int>{1, 2, 11}));
  EXPECT_EQ(logicFrames, (std::vector<int>{10}));
}

TEST_F(FrameDriver, RefusesAZeroFrequency) {
  game->SetLogicFrameFrequency(2);
  EXPECT_THROW(game->SetLogicFrameFrequency(0), std::invalid_argument);
  EXPECT_THROW(game->SetLogicFrameFrequency(-1), std::invalid_argument);
  // A refused value leaves the old one in force, hence logic frames at 2 and 4 below.
  EXPECT_EQ(game->LogicFrameFrequency(), 2);
  game->SetOnEnterFrame([](int) {});
  game->SetPause(false);
  Steps(4);
  EXPECT_EQ(logicFrames, (std::vector<int>{2, 4}));
}

}  // namespace
}  // namespace coil::Snake::test
