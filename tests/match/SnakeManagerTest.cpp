/*
 * Adds, removes and destroys snakes through their manager and checks that the visiting order, the
 * grid, the largest size and the prefab pool keep up. Remove marks a snake dead at once but leaves
 * it findable until a logic frame or SnakeGC destroys it, while RemoveImmediate destroys it on the
 * spot. Several tests put snakes at x -5, outside the map, so that each logic frame makes them
 * report a collision; the log then shows who was visited and in which order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "match/SnakeMapGride.h"

namespace coil::Snake::test {
namespace {

using Log = std::vector<std::string>;
using SnakeRegistry = MatchFixture;

TEST_F(SnakeRegistry, AddMakesTheSnakesNodesOnceAndOnlyReskinsAfterwards) {
  // The skin list holds the head, the tail, then one or two bodies. The numbers after it are size,
  // key step, visual key step, group and item mask.
  SnakeCS* snake = snakes->Add(7, {kHead, kTail, kBodyA}, 1.5f, 4, 3, 2, 5);
  ASSERT_NE(snake, nullptr);
  Node* node = engine->Find("SRoot/SnakeRoot/snake_7");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(&snake->GetNode(), node);
  EXPECT_EQ(snake->ClassName(), "Snake.SnakeCS");
  EXPECT_EQ(snake->parentGO.Get(), node->FindChild("vsnake"));
  EXPECT_EQ(node->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(snake->id, 7);
  EXPECT_EQ(snake->status, 1);
  EXPECT_EQ(snake->groupID, 2);
  EXPECT_EQ(snake->itemMask, 5);
  EXPECT_EQ(snake->LogicNodes().KeyStep(), 4);
  EXPECT_EQ(snake->LogicNodes().MaxSize(), 4 * 2049);
  EXPECT_EQ(snakes->Find(7), snake);

  snake->SetStatus(0);
  // Adding a known id returns the same snake and applies skin, size and visual step alone. Key
  // step 9, group 8 and mask 9 are ignored, and status 0 is not set back to 1. The 0 in the tail's
  // place means no tail, so the old tail node has to go.
  SnakeCS* again = snakes->Add(7, {kHead, 0, kBodyA, kBodyB}, 2.0f, 9, 2, 8, 9);
  EXPECT_EQ(again, snake);
  EXPECT_EQ(snakes->Count(), 1u);
  EXPECT_EQ(node->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
  EXPECT_EQ(snake->LogicNodes().VKeyStep(), 2);
  EXPECT_EQ(snake->BodySkinCount(), 2);
  EXPECT_FALSE(snake->VTail.IsAlive());
  // The ring was sized from the first key step, 4 x 2049 = 8196 slots, and its key slots are
  // already fixed by it.
  EXPECT_EQ(snake->LogicNodes().KeyStep(), 4);
  EXPECT_EQ(snake->groupID, 2);
  EXPECT_EQ(snake->itemMask, 5);
  EXPECT_EQ(snake->status, 0);
  EXPECT_EQ(snakes->Find(8), nullptr);
}

TEST_F(SnakeRegistry, AddRefusesBadInputBeforeMakingAnything) {
  struct Case {
    const char* name;
    int id;
    std::vector<int> skin;
    float size;
    int keyStep;
    int vKeyStep;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The skin needs three or four entries, so two and five are refused. NaN compares false with
  // every number, so a plain size <= 0 test would let it through.
  const std::vector<Case> cases = {
      {"id 0", 0, {kHead, kTail, kBodyA}, 1, 1, 1},  {"negative id", -3, {kHead, kTail, kBodyA}, 1, 1, 1},
      {"short skin", 5, {kHead, kTail}, 1, 1, 1},     {"long skin", 5, {kHead, kTail, kBodyA, kBodyB, kBodyA}, 1, 1, 1},
      {"size 0", 5, {kHead, kTail, kBodyA}, 0, 1, 1}, {"size NaN", 5, {kHead, kTail, kBodyA}, nan, 1, 1},
      {"key step 0", 5, {kHead, kTail, kBodyA}, 1, 0, 1}, {"visual step 0", 5, {kHead, kTail, kBodyA}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(snakes->Add(c.id, c.skin, c.size, c.keyStep, c.vKeyStep, 1, 1), std::invalid_argument);
    EXPECT_EQ(snakes->Count(), 0u);
    // No child under the root means the arguments were checked before a node was made; a later
    // throw would leave a node that no registry entry owns.
    EXPECT_EQ(engine->Find("SRoot/SnakeRoot")->ChildCount(), 0u);
  }
  SnakeCS* snake = AddSnake(5);
  EXPECT_THROW(snake->SetSize(-1.0f), std::invalid_argument);
  EXPECT_THROW(snake->SetSkin({kHead}, 1), std::invalid_argument);
  EXPECT_EQ(snake->size, 1.0f);
}

TEST_F(SnakeRegistry, VisitsSnakesInTheOrderTheyWereAdded) {
  Log log;
  for (const int id : {3, 1, 2, 9}) {
    SnakeCS* snake = AddSnake(id);
    // Out of the map: every logic frame reports.
    snake->AddLogicNodeToHeads(-5.0f, 50.0f, 0.0f, 2);
    snake->SetOnCollide([&log, id](int) { log.push_back(std::to_string(id)); });
  }
  // Adding an id again after its removal puts it at the end, not back in its old place: 3, 1, 2, 9
  // becomes 3, 2, 9, 1.
  snakes->RemoveImmediate(1);
  AddSnake(1)->AddLogicNodeToHeads(-5.0f, 50.0f, 0.0f, 2);
  snakes->Find(1)->SetOnCollide([&log](int) { log.push_back("1"); });
  snakes->OnEnterFrame(1);
  snakes->OnEnterFrame(2);
  EXPECT_EQ(log, (Log{"3", "2", "9", "1", "3", "2", "9", "1"}));
  std::vector<int> ids;
  snakes->Ids(ids);
  EXPECT_EQ(ids, (std::vector<int>{3, 2, 9, 1}));
}

TEST_F(SnakeRegistry, RemoveInsideALogicFrameEndsTheSnakeWithThatFrame) {
  Log log;
  SnakeCS* first = AddSnake(1);
  SnakeCS* seventh = AddSnake(7);
  first->AddLogicNodeToHeads(-5.0f, 50.0f, 0.0f, 2);
  seventh->AddLogicNodeToHeads(-5.0f, 60.0f, 0.0f, 2);
  // Snake 7 is removed while the walk has yet to reach it. It is dead at once, so its own report
  // never comes, but the object must last until the frame ends because the walk and this callback
  // still hold pointers to it.
  first->SetOnCollide([&](int) {
    log.push_back("1 collides");
    snakes->Remove(7);
    EXPECT_EQ(seventh->status, -1);
    EXPECT_EQ(snakes->Find(7), seventh);
  });
  seventh->SetOnCollide([&](int) { log.push_back("7 collides"); });
  // After the frame seventh points to a destroyed snake, so the test asks the handle whether the
  // node is still alive.
  const Handle<Node> node(&seventh->GetNode());
  snakes->OnEnterFrame(1);
  EXPECT_EQ(log, (Log{"1 collides"}));
  EXPECT_EQ(snakes->Find(7), nullptr);
  EXPECT_FALSE(node.IsAlive());
  EXPECT_TRUE(snakes->DestoryList().empty());
}

TEST_F(SnakeRegistry, RemovedSnakeStaysFrozenUntilTheNextLogicFrame) {
  SnakeCS* snake = AddSnake(4);
  snake->AddLogicNodeToHeads(40.0f, 50.0f, -90.0f, 12);
  for (int i = 1; i <= 12; ++i) snake->MoveTo(40.0f + static_cast<float>(i), 50.0f, 1.0f, 0.0f);
  snakes->OnUpdate();
  Node* head = snake->VHead.Get();
  ASSERT_NE(head, nullptr);
  const Vector3 placed = head->Position();
  PrefabCache* pool = PrefabCacheManager::GetInstance()->Get("Snake");
  // Taken while the head is still in use; the parked head must later raise this count by exactly
  // one.
  const std::size_t spareHeads = pool->SpareCount(kHead);

  snakes->Remove(4);
  // A second Remove of the same id must do no harm while the snake is waiting to be destroyed.
  snakes->Remove(4);
  EXPECT_EQ(snake->status, -1);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 0u);
  // This changes the node queue without going through MoveTo, so there is a new head to show. The
  // visible head must stay put all the same, since OnUpdate leaves a dead snake alone.
  snake->LogicNodes().Enqueue(Vector2(70.0f, 70.0f), 0.0f, false);
  snakes->OnUpdate();
  EXPECT_EQ(head->Position(), placed);
  EXPECT_EQ(snakes->Find(4), snake);

  // Scripts that keep moving a dead snake put key nodes in the grid again;
  // they go with the snake.
  for (int i = 0; i < 8; ++i) snake->MoveTo(60.0f, 60.0f + static_cast<float>(i), 0.0f, 1.0f);
  // Remove had already emptied the grid, so destroying the snake has to clear its entries a second
  // time; otherwise they would outlive it.
  EXPECT_GT(snakes->Gride()->NodeTotal(), 0u);

  snakes->OnEnterFrame(1);
  EXPECT_EQ(snakes->Find(4), nullptr);
  EXPECT_EQ(snakes->Count(), 0u);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 0u);
  // Its pooled nodes were parked again before its node went.
  EXPECT_EQ(pool->SpareCount(kHead), spareHeads + 1);
  EXPECT_GE(pool->SpareCount(kBodyA), 10u);
}

TEST_F(SnakeRegistry, RemoveImmediateLeavesNoGhost) {
  SnakeCS* old = AddSnake(2);
  old->AddLogicNodeToHeads(50.0f, 50.0f, 0.0f, 5);
  const Handle<Node> node(&old->GetNode());
  snakes->RemoveImmediate(2);
  // Removing an id that is no longer registered does nothing.
  snakes->RemoveImmediate(2);
  EXPECT_FALSE(node.IsAlive());
  EXPECT_EQ(snakes->Find(2), nullptr);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 0u);
  // A new snake 2 elsewhere; snake 1 crossing the old body meets nothing.
  AddSnake(2)->AddLogicNodeToHeads(20.0f, 20.0f, 0.0f, 5);
  SnakeCS* crossing = AddSnake(1);
  crossing->AddLogicNodeToHeads(50.0f, 49.0f, 0.0f, 2);
  // The new head lands exactly where the old body lay. An entry left behind under id 2 would be
  // taken for the new snake 2 and reported as a collision.
  crossing->MoveTo(50.0f, 50.0f, 0.0f, 1.0f);
  Log log;
  Record(*crossing, log);
  snakes->OnEnterFrame(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(SnakeRegistry, InitAgainLeavesTheRegisteredSnakesOnTheGridTheyWereGiven) {
  // Snake 2's head lies on snake 1's body.
  SnakeCS* oldBody = AddSnake(1);
  for (int i = 0; i < 10; ++i) oldBody->AddLogicNodeToHead(40.0f + static_cast<float>(i), 50.0f, -90.0f);
  SnakeCS* oldHead = AddSnake(2);
  oldHead->AddLogicNodeToHeads(45.0f, 50.3f, 0.0f, 3);
  // A weak pointer does not keep the old grid alive, so it expires as soon as the last snake on
  // that grid lets go.
  const std::weak_ptr<SnakeMapGride> oldGrid = snakes->Gride();

  snakes->Init(10, 10);
  const std::shared_ptr<SnakeMapGride> grid = snakes->Gride();
  EXPECT_EQ(grid->NodeTotal(), 0u);
  // The same layout on the new grid, and a new head on the old body.
  SnakeCS* newBody = AddSnake(3);
  for (int i = 0; i < 10; ++i) newBody->AddLogicNodeToHead(40.0f + static_cast<float>(i), 60.0f, -90.0f);
  SnakeCS* newHead = AddSnake(4);
  newHead->AddLogicNodeToHeads(45.0f, 50.3f, 0.0f, 3);
  Log log;
  for (SnakeCS* snake : {oldBody, oldHead, newBody, newHead}) Record(*snake, log);
  snakes->OnEnterFrame(1);
  // Snake 2 is 0.3 from snake 1's node at (45, 50) and they share the old grid. Snake 4 stands at
  // the same spot but searches the new grid, where that body has no entry.
  EXPECT_EQ(log, (Log{"2:collide 1"}));
  // Ten body nodes and three head nodes, each a key node, make 13. None of the old snakes' nodes
  // may be counted here.
  EXPECT_EQ(grid->NodeTotal(), 13u);

  // The old snakes keep moving, growing and shrinking on the old grid: the
  // old head crossing the new body meets nothing, the new head does.
  log.clear();
  oldHead->MoveTo(45.0f, 60.3f, 0.0f, 1.0f);
  oldBody->AddLogicNodeToHead(50.0f, 50.0f, -90.0f);
  oldBody->RemoveLogicNode(2);
  newHead->MoveTo(46.0f, 60.3f, 0.0f, 1.0f);
  snakes->OnEnterFrame(2);
  // Snake 2 is now 0.3 from snake 3's body but looks in the old grid and finds nothing; snake 4,
  // just as close, looks in the new one.
  EXPECT_EQ(log, (Log{"4:collide 3"}));
  EXPECT_EQ(grid->NodeTotal(), 13u);

  // Dying and being destroyed take them out of their own grid only; the old
  // grid goes with the last snake on it.
  snakes->Remove(1);
  snakes->SnakeGC();
  EXPECT_EQ(snakes->Find(1), nullptr);
  // Snake 1 is destroyed, but snake 2 still holds the old grid.
  EXPECT_FALSE(oldGrid.expired());
  oldHead->Die();
  snakes->RemoveImmediate(2);
  EXPECT_TRUE(oldGrid.expired());
  EXPECT_EQ(grid->NodeTotal(), 13u);
  snakes->Remove(3);
  // Snake 3's ten entries go at once, before it is destroyed, and snake 4's three stay.
  EXPECT_EQ(grid->NodeTotal(), 3u);
}

TEST_F(SnakeRegistry, LargestSizeFollowsTheLiveSnakes) {
  struct Case {
    std::vector<float> sizes;
    std::vector<int> removed;
    float expected;
  };
  // Ids are the positions counted from 1, so removing 2 from sizes 1, 3, 2 takes out the 3 and
  // leaves 2. The result never falls below 1, even for sizes 0.5 and 0.25, and of two equal
  // largest snakes one may go without lowering it.
  const std::vector<Case> cases = {
      {{1.0f, 3.0f, 2.0f}, {}, 3.0f},        {{1.0f, 3.0f, 2.0f}, {2}, 2.0f},
      {{1.0f, 3.0f, 2.0f}, {1}, 3.0f},       {{1.0f, 3.0f, 2.0f}, {1, 2, 3}, 1.0f},
      {{0.5f, 0.25f}, {}, 1.0f},             {{4.0f, 4.0f}, {1}, 4.0f},
  };
  for (const Case& c : cases) {
    snakes->Clear();
    EXPECT_EQ(snakes->GetMaxSnakeSize(), 1.0f);
    for (std::size_t i = 0; i < c.sizes.size(); ++i) AddSnake(static_cast<int>(i) + 1, c.sizes[i]);
    for (const int id : c.removed) snakes->Remove(id);
    EXPECT_EQ(snakes->GetMaxSnakeSize(), c.expected) << testing::PrintToString(c.sizes);
    snakes->SnakeGC();
    EXPECT_EQ(snakes->GetMaxSnakeSize(), c.expected);
  }
  // Growing raises it at once; shrinking leaves it until a death recomputes.
  snakes->Clear();
  SnakeCS* snake = AddSnake(1, 2.0f);
  AddSnake(2, 1.5f);
  snake->SetSize(5.0f);
  EXPECT_EQ(snakes->GetMaxSnakeSize(), 5.0f);
  snake->SetSize(1.0f);
  EXPECT_EQ(snakes->GetMaxSnakeSize(), 5.0f);
  // Snake 1 has shrunk to size 1, below the recorded 5, so its death does not trigger a recount
  // either.
  snakes->RemoveImmediate(1);
  EXPECT_EQ(snakes->GetMaxSnakeSize(), 5.0f);
  // Snake 2 was not the largest recorded, so nothing is recomputed.
  snakes->Remove(2);
  EXPECT_EQ(snakes->GetMaxSnakeSize(), 5.0f);
}

TEST_F(SnakeRegistry, WalksSurviveChangesMadeByCallbacks) {
  Log log;
  SnakeCS* first = AddSnake(1);
  first->AddLogicNodeToHeads(-5.0f, 50.0f, 0.0f, 2);
  AddSnake(2)->AddLogicNodeToHeads(-5.0f, 60.0f, 0.0f, 2);
  AddSnake(3)->AddLogicNodeToHeads(-5.0f, 70.0f, 0.0f, 2);
  snakes->Find(3)->SetOnCollide([&](int) { log.push_back("3"); });
  first->SetOnCollide([&](int) {
    log.push_back("1");
    // Script errors that must not break the walk.
    snakes->RemoveImmediate(2);
    // The callback runs again in later frames, so this adds snake 4 just once; the repeated
    // RemoveImmediate(2) then finds nothing.
    if (snakes->Find(4) == nullptr) {
      SnakeCS* added = AddSnake(4);
      added->AddLogicNodeToHeads(-5.0f, 80.0f, 0.0f, 2);
      added->SetOnCollide([&](int) { log.push_back("4"); });
    }
  });
  snakes->OnEnterFrame(1);
  // Snake 2 was destroyed before its turn and is skipped without disturbing snake 3. Snake 4,
  // added during the walk, has to wait for the next frame.
  EXPECT_EQ(log, (Log{"1", "3"}));
  snakes->OnEnterFrame(2);
  EXPECT_EQ(log, (Log{"1", "3", "1", "3", "4"}));
  // A snake destroyed by someone else is forgotten.
  snakes->Find(3)->GetNode().DestroyNow();
  EXPECT_EQ(snakes->Find(3), nullptr);
  snakes->OnEnterFrame(3);
  snakes->OnUpdate();
  // Snakes 1 and 4 remain: the entry whose node was destroyed from outside has been dropped.
  EXPECT_EQ(snakes->Count(), 2u);
}

TEST_F(SnakeRegistry, ClearAndDestroyEmptyTheRegistryAndThePool) {
  AddSnake(1)->AddLogicNodeToHeads(50.0f, 50.0f, 0.0f, 5);
  AddSnake(2)->AddLogicNodeToHeads(60.0f, 50.0f, 0.0f, 5);
  // Puts id 1 on the removal list, so that Clear runs with a removal still pending.
  snakes->Remove(1);
  snakes->Clear();
  EXPECT_EQ(snakes->Count(), 0u);
  EXPECT_EQ(engine->Find("SRoot/SnakeRoot")->ChildCount(), 0u);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 0u);
  // The removal list is left alone; its ids are gone, so GC skips them.
  EXPECT_EQ(snakes->DestoryList().size(), 1u);
  snakes->SnakeGC();
  EXPECT_TRUE(snakes->DestoryList().empty());

  PrefabCache* pool = PrefabCacheManager::GetInstance()->Get("Snake");
  // Gives Destroy a live snake to take down, with its pooled nodes in use.
  AddSnake(3);
  snakes->Destroy();
  EXPECT_EQ(snakes->Count(), 0u);
  // Destroy empties the pool as well: the head prefab's name is no longer known and no spare is
  // kept.
  EXPECT_EQ(pool->ResName(kHead), nullptr);
  EXPECT_EQ(pool->SpareCount(kHead), 0u);
}

}  // namespace
}  // namespace coil::Snake::test
