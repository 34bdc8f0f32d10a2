/*
 * Runs a snake's own rules against the shared grids and compares what it reports: headings,
 * bounds, collisions, probes, eating, items, death, and the searches around a target or its own
 * body. Most tests make snakes through the fixture, lay down nodes with Head or the add calls,
 * then call OnEnterFrame on the manager. Reports come back through callbacks that Record turns
 * into log strings, so recording is set up before the frame runs. Snakes, foods, items and map
 * belong to the fixture and live through a whole test, which is why several table loops clear or
 * refill them between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "match/ItemCS.h"
#include "match/SnakeMapGride.h"

namespace coil::Snake::test {
namespace {

using Log = std::vector<std::string>;

class SnakeLogic : public MatchFixture {
protected:
  // The head at pos heading along dir, with two more nodes behind it.
  static void Head(SnakeCS& snake, Vector2 pos, Vector2 dir) {
    // All three nodes start stacked one step behind pos. MoveTo then adds the head at pos and
    // drops the oldest, so the count stays 3: for (50, 50) along (0, 1) the nodes lie at y 50, 49
    // and 49.
    snake.AddLogicNodeToHeads(pos.x - dir.x, pos.y - dir.y, 0.0f, 3);
    snake.MoveTo(pos.x, pos.y, dir.x, dir.y);
  }
  // Where the food grid holds a food; (-1, -1) when it does not.
  Vector2 FoodPos(int id) const {
    Vector2 found(-1.0f, -1.0f);
    const FoodMapGride& grid = *foods->Gride();
    for (int cx = 0; cx < grid.RowCount(); ++cx) {
      for (int cy = 0; cy < grid.ColumCount(); ++cy) {
        // Each cell is reached through its centre, which relies on cells 10 units wide: cell (5,
        // 5) is looked up at (55, 55). With another cell size this would skip or repeat cells.
        grid.GetCell(Vector2(static_cast<float>(cx * 10 + 5), static_cast<float>(cy * 10 + 5)))
            .ForEach([&](int food, Vector2 pos) {
              if (food == id) found = pos;
            });
      }
    }
    return found;
  }
  int GridNodes(int id, Vector2 pos) const {
    // The returned cell can be empty, so it is tested before NodeCount is called; an empty one
    // counts as 0 nodes.
    const auto cell = snakes->Gride()->GetCell(pos);
    return cell ? cell.NodeCount(id) : 0;
  }
};

TEST_F(SnakeLogic, MoveToStoresTheHeadingFromPlusY) {
  struct Case {
    Vector2 dir;
    float angle;
  };
  SnakeCS* snake = AddSnake(1);
  snake->AddLogicNodeToHeads(10.0f, 10.0f, 0.0f, 2);
  // The angle is atan2(y, x) in degrees minus 90, so +Y is 0: (1, 0) gives 0 - 90 = -90, (-1, 0)
  // gives 180 - 90 = 90 and (0, -1) gives -90 - 90 = -180.
  for (const Case c : {Case{{0, 1}, 0.0f}, Case{{1, 0}, -90.0f}, Case{{-1, 0}, 90.0f}, Case{{0, -1}, -180.0f},
                       Case{{1, 1}, -45.0f}}) {
    SCOPED_TRACE(testing::Message() << "dir (" << c.dir.x << ", " << c.dir.y << ")");
    snake->MoveTo(20.0f, 30.0f, c.dir.x, c.dir.y);
    EXPECT_FLOAT_EQ(snake->LogicNodes().GetHead().angle, c.angle);
    EXPECT_EQ(snake->hpos(), Vector2(20.0f, 30.0f));
    EXPECT_EQ(snake->hdir, c.dir);
    // A move keeps the length.
    EXPECT_EQ(snake->LogicNodes().GetCount(), 2);
  }
}

// Moves one after another, the same direction again, then one that differs
// only in the sign of a zero (atan2 tells them apart): each head node gets
// the heading of its own move.
TEST_F(SnakeLogic, EveryMoveGetsTheHeadingOfItsOwnDirection) {
  struct Case {
    Vector2 dir;
    float angle;
  };
  SnakeCS* snake = AddSnake(1);
  snake->AddLogicNodeToHeads(10.0f, 10.0f, 0.0f, 2);
  // -0.0f == 0.0f is true, yet atan2(-0.0f, -1) is -180 degrees and gives -180 - 90 = -270, where
  // the plain zero gives 90. A heading reused because two directions compare equal would fail at
  // the fourth move, and again at the sixth.
  for (const Case c : {Case{{0, 1}, 0.0f}, Case{{0, 1}, 0.0f}, Case{{-1, 0}, 90.0f}, Case{{-1, -0.0f}, -270.0f},
                       Case{{-1, -0.0f}, -270.0f}, Case{{-1, 0}, 90.0f}, Case{{1, 1}, -45.0f}, Case{{1, 1}, -45.0f},
                       Case{{0, 1}, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "dir (" << c.dir.x << ", " << c.dir.y << ")");
    snake->MoveTo(20.0f, 30.0f, c.dir.x, c.dir.y);
    EXPECT_FLOAT_EQ(snake->LogicNodes().GetHead().angle, c.angle);
  }
}

TEST_F(SnakeLogic, OnlyKeySlotsEnterTheGrid) {
  SnakeCS* snake = AddSnake(1, 1.0f, 3);
  // Slots 0 ... 6 at x = 0.5 ... 6.5: key slots 0, 3 and 6.
  for (int i = 0; i < 7; ++i) snake->AddLogicNodeToHead(0.5f + static_cast<float>(i), 5.0f, 0.0f);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 3u);
  std::vector<int> slots;
  // The seven nodes share one 10 x 10 cell, so this single lookup meets every entry. The expected
  // list also fixes the order: oldest slot first.
  snakes->Gride()->GetCell(Vector2(5.0f, 5.0f)).ForEach([&](int id, int ptr, Vector3) {
    if (id == 1) slots.push_back(ptr);
  });
  EXPECT_EQ(slots, (std::vector<int>{0, 3, 6}));
  // Dropping slots 0, 1, 2 removes one entry; slot 3 removes the next.
  snake->RemoveLogicNode(1);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 2u);
  snake->RemoveLogicNode(2);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 2u);
  snake->RemoveLogicNode(1);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 1u);
  // Nodes grown at the tail are not entered.
  snake->AddLogicNodeToTail(5);
  // Four of the seven nodes are gone, leaving slots 4, 5 and 6; five more at the tail make 8. Of
  // these, slot 6 alone has a grid entry.
  EXPECT_EQ(snake->LogicNodes().GetCount(), 8);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 1u);
  // More removals than nodes leave an empty queue, however many are asked.
  snake->RemoveLogicNode(std::numeric_limits<int>::max());
  EXPECT_TRUE(snake->LogicNodes().IsEmpty());
  // Nodes grown at the tail had no entry to give back, so dropping them must still leave the total
  // at exactly 0.
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 0u);
  // A full ring takes no more nodes, and no more grid entries.
  snake->AddLogicNodeToHeads(5.0f, 5.0f, 0.0f, std::numeric_limits<int>::max());
  EXPECT_TRUE(snake->LogicNodes().IsFull());
  // The queue was emptied just before, so each node now held came in at the head and each held key
  // node has its entry. Key nodes grown at the tail would make the two counts differ.
  EXPECT_EQ(snakes->Gride()->NodeTotal(), static_cast<std::size_t>(snake->LogicNodes().HeldKeyNodeCount()));
  snake->AddLogicNodeToTail(std::numeric_limits<int>::max());
  // Key step 3 gives a ring of 3 x 2049 = 6147 slots, and a full ring holds one node fewer, 6146.
  // Growing the tail of a full ring adds nothing.
  EXPECT_EQ(snake->LogicNodes().GetCount(), 3 * 2049 - 1);
}

TEST_F(SnakeLogic, BoundTestsOnBothMapShapes) {
  struct Case {
    int mapType;
    Vector2 pos;
    bool hit;
    Vector2 collidePos;
  };
  SnakeCS* snake = AddSnake(1, 2.0f);
  // Size 2 means a radius of 1. On map type 1, x 0.5 hits because 0.5 - 1 < 0, while (1, 99) just
  // touches two edges and does not; the reported point lies 1 outside the edge, at -1 or 101. Type
  // 0 is a circle around (50, 50) with radius 50: (50, 99.5) hits because 49.5 + 1 > 50, and its
  // point is pushed outwards by the snake's radius to 100.5.
  for (const Case c : {Case{1, {0.5f, 50.0f}, true, {-1.0f, 50.0f}}, Case{1, {50.0f, 99.5f}, true, {50.0f, 101.0f}},
                       Case{1, {50.0f, 0.9f}, true, {50.0f, -1.0f}}, Case{1, {99.5f, 50.0f}, true, {101.0f, 50.0f}},
                       // x is tested before y.
                       Case{1, {0.5f, 0.5f}, true, {-1.0f, 0.5f}}, Case{1, {1.0f, 99.0f}, false, {1.0f, 99.0f}},
                       Case{0, {50.0f, 99.5f}, true, {50.0f, 100.5f}}, Case{0, {50.0f, 98.5f}, false, {50.0f, 98.5f}},
                       Case{0, {0.5f, 50.0f}, true, {-0.5f, 50.0f}}, Case{0, {95.0f, 95.0f}, true, {}}}) {
    SCOPED_TRACE(testing::Message() << "map " << c.mapType << " at (" << c.pos.x << ", " << c.pos.y << ")");
    game->SetMapData(c.mapType, 100, 100);
    // The odd start value shows that a miss writes the point too: for (1, 99) it must come back as
    // the tested position.
    Vector2 collidePos(-7.0f, -7.0f);
    EXPECT_EQ(snake->TryCollideBound(c.pos, collidePos), c.hit);
    // An empty expected point marks a case where the hit alone is checked: (95, 95) lies 63.6 from
    // the centre of the round map.
    if (c.collidePos != Vector2()) {
      EXPECT_FLOAT_EQ(collidePos.x, c.collidePos.x);
      EXPECT_FLOAT_EQ(collidePos.y, c.collidePos.y);
    }
  }
}

TEST_F(SnakeLogic, LogicFrameReportsInItsOrder) {
  struct Case {
    const char* name;
    int mapType;
    Vector2 head;
    Vector2 dir;
    std::vector<Vector2> other;
    bool sameGroup;
    int selfStatus;
    int otherStatus;
    Log expected;
  };
  // Snakes of size 1 touch when closer than (1 + 1) / 2 = 1, so 0.9 collides and 1.0 does not. In
  // the first case the other node is 0.5 away, yet the bound alone is reported: it is tested first
  // and ends the reports. Status 0 on either snake turns contact into an obstacle. An obstacle
  // entry reads kind, id, x, y, with kind 1 and id 0 for the bound and kind 2 for a snake.
  const std::vector<Case> cases = {
      {"left the map", 1, {0.4f, 50}, {-1, 0}, {{0.9f, 50}}, false, 1, 1, {"collide 0"}},
      {"left the round map", 0, {50, 99.6f}, {0, 1}, {}, false, 1, 1, {"collide 0"}},
      {"body contact", 1, {50, 50}, {0, 1}, {{50.9f, 50}}, false, 1, 1, {"collide 2"}},
      {"just apart", 1, {50, 50}, {0, 1}, {{51.0f, 50}}, false, 1, 1, {}},
      {"team-mate", 1, {50, 50}, {0, 1}, {{50.9f, 50}}, true, 1, 1, {}},
      {"obstacle ahead", 1, {50, 50}, {0, 1}, {{50, 51.8f}}, false, 1, 1, {"obstacle 2 2 50 51.8"}},
      {"protected self", 1, {50, 50}, {0, 1}, {{50.9f, 50}}, false, 0, 1, {"obstacle 2 2 50.9 50"}},
      {"protected other", 1, {50, 50}, {0, 1}, {{50.9f, 50}}, false, 1, 0, {"obstacle 2 2 50.9 50"}},
      {"bound ahead", 1, {50, 98}, {0, 1}, {}, false, 1, 1, {"obstacle 1 0 50 101"}},
      {"round bound ahead", 0, {50, 97.6f}, {0, 1}, {}, false, 1, 1, {"obstacle 1 0 50 100.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    snakes->Clear();
    // This has to come before AddSnake: a snake keeps the grid it was given when it was made, so a
    // later Init would leave both snakes on the old one.
    snakes->Init(10, 10);
    game->SetMapData(c.mapType, 100, 100);
    SnakeCS* self = AddSnake(1);
    SnakeCS* other = AddSnake(2, 1.0f, 1, 1, c.sameGroup ? 1 : 2);
    Head(*self, c.head, c.dir);
    for (const Vector2 node : c.other) other->AddLogicNodeToHead(node.x, node.y, 0.0f);
    self->SetStatus(c.selfStatus);
    other->SetStatus(c.otherStatus);
    Log log;
    Record(*self, log);
    snakes->OnEnterFrame(1);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(SnakeLogic, ProbesEveryNthLogicFrameAfterAReset) {
  SnakeCS* self = AddSnake(1);
  SnakeCS* other = AddSnake(2);
  Head(*self, Vector2(50, 50), Vector2(0, 1));
  other->AddLogicNodeToHead(50.0f, 51.8f, 0.0f);
  EXPECT_THROW(self->SetObstacleProbeFrequency(0), std::invalid_argument);
  self->SetObstacleProbeFrequency(3);
  std::vector<int> probed;
  int frame = 0;
  // frame is captured by reference and is also the loop counter, so the callback notes the frame
  // being run. The kind test leaves out reports about the map bound.
  self->SetOnObstacle([&](int kind, int, float, float) {
    if (kind == 2) probed.push_back(frame);
  });
  for (frame = 1; frame <= 5; ++frame) snakes->OnEnterFrame(frame);
  self->SetObstacleProbeDistance(1.5f);
  for (; frame <= 10; ++frame) snakes->OnEnterFrame(frame);
  // Frequency 3 probes on frames 1 and 4. Setting the distance after frame 5 restarts the count,
  // so frame 6 probes at once, where the old count would have waited for 7; then comes 9. The node
  // is 1.8 from the head, too far for contact, so it shows up on probe frames alone.
  EXPECT_EQ(probed, (std::vector<int>{1, 4, 6, 9}));
}

TEST_F(SnakeLogic, EatenFoodIsReportedInGroupsOfFour) {
  struct Case {
    int count;
    Log expected;
  };
  // One report carries at most four ids, and what is left over goes last: 7 = 4 + 3 and 9 = 4 + 4
  // + 1. A multiple of four must not end with an empty report.
  const std::vector<Case> cases = {
      {1, {"eat1 100"}},
      {3, {"eat3 100 101 102"}},
      {4, {"eat4 100 101 102 103"}},
      {7, {"eat4 100 101 102 103", "eat3 104 105 106"}},
      {8, {"eat4 100 101 102 103", "eat4 104 105 106 107"}},
      {9, {"eat4 100 101 102 103", "eat4 104 105 106 107", "eat1 108"}},
  };
  SnakeCS* self = AddSnake(1);
  Head(*self, Vector2(55, 55), Vector2(0, 1));
  self->SetEatR(2.0f);
  Log log;
  Record(*self, log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    log.clear();
    // Even the ninth food, at (55.8, 55.5), is only 0.94 from the head, well within the eat radius
    // of 2. All of them share one grid cell, and the expected logs need them back in the order
    // they were added.
    for (int i = 0; i < c.count; ++i) foods->Add(100 + i, 5, 55.0f + 0.1f * static_cast<float>(i), 55.5f, 1.0f);
    snakes->OnEnterFrame(1);
    EXPECT_EQ(log, c.expected);
    // Eaten foods leave the store within the same frame, which lets the next case use the ids from
    // 100 again.
    EXPECT_EQ(foods->Count(), 0u);
  }
}

TEST_F(SnakeLogic, EatsStrictlyWithinTheRadiusAndPointsToBodyFood) {
  SnakeCS* self = AddSnake(1);
  Head(*self, Vector2(55, 55), Vector2(0, 1));
  self->SetEatR(2.0f);
  Log log;
  Record(*self, log);
  // The four foods are 2.0, 1.98, 1.0 and 5.0 from the head. With a radius of 2 only foods 2 and 3
  // are eaten, since a distance of exactly 2.0 does not count.
  foods->Add(1, 5, 57.0f, 55.0f, 1.0f);
  foods->Add(2, 1001, 55.0f, 56.98f, 1.0f);
  foods->Add(3, 1002, 54.0f, 55.0f, 1.0f);
  foods->Add(4, 1003, 60.0f, 55.0f, 1.0f);
  snakes->OnEnterFrame(1);
  // The direction report comes before the eat report and holds the position of food 2. Food 3 is
  // eaten as well but brings no second direction.
  EXPECT_EQ(log, (Log{"fooddir 55 56.98", "eat2 2 3"}));
  EXPECT_EQ(foods->GetFoodStaticID(1), 5);
  EXPECT_EQ(foods->GetFoodStaticID(2), -1);
  EXPECT_EQ(foods->GetFoodStaticID(4), 1003);
}

TEST_F(SnakeLogic, TouchedItemsAreReportedEveryFrameUntilRemoved) {
  struct Case {
    int itemMask;
    int snakeMask;
    float distance;
    bool touched;
  };
  // A touch needs a shared mask bit and a distance below (2 + 1) / 2 = 1.5. Masks 2 and 1 share no
  // bit; 2 and 3 do, and so do 3 and 1. At exactly 1.5 there is no touch.
  for (const Case c : {Case{2, 1, 0.5f, false}, Case{2, 3, 0.5f, true}, Case{3, 1, 1.49f, true},
                       Case{3, 1, 1.5f, false}}) {
    SCOPED_TRACE(testing::Message() << "mask " << c.itemMask << " snake mask " << c.snakeMask << " at "
                                    << c.distance);
    snakes->Clear();
    items->Clear();
    SnakeCS* self = AddSnake(1, 2.0f);
    self->SetItemMask(c.snakeMask);
    Head(*self, Vector2(50, 50), Vector2(0, 1));
    items->Add(9, 1, 50.0f + c.distance, 50.0f, 1.0f, c.itemMask, 0);
    Log log;
    Record(*self, log);
    snakes->OnEnterFrame(1);
    snakes->OnEnterFrame(2);
    // Items are reported with their id negated, which keeps them apart from snakes (positive) and
    // the map bound (0). A touch does not remove the item, so two frames give two entries.
    EXPECT_EQ(log, c.touched ? (Log{"collide -9", "collide -9"}) : Log{});
  }
}

// Scripts change items from their callbacks; later snakes of the same logic
// frame see the items as changed.
TEST_F(SnakeLogic, ItemsChangedByACallbackShowToTheNextSnakes) {
  SnakeCS* first = AddSnake(1, 2.0f);
  SnakeCS* second = AddSnake(2, 2.0f);
  SnakeCS* third = AddSnake(3, 2.0f);
  Head(*first, Vector2(20, 20), Vector2(0, 1));
  Head(*second, Vector2(50, 50), Vector2(0, 1));
  Head(*third, Vector2(80, 60), Vector2(0, 1));
  items->Add(7, 1, 20.0f, 20.0f, 1.0f, 3, 0);
  items->Add(8, 1, 80.0f, 60.0f, 1.0f, 3, 0);
  Log log;
  Record(*second, log);
  Record(*third, log);
  // Snakes are visited in the order they were added, so this runs before snakes 2 and 3 are
  // tested. Item 8 is moved through its node alone, so the item test has to read the node's
  // current position; a remembered one would still make snake 3 report -8.
  first->SetOnCollide([this](int id) {
    if (id != -7) return;
    items->Remove(7);
    items->Add(9, 1, 50.0f, 50.5f, 1.0f, 3, 0);
    items->Find(8)->GetNode().SetLocalPosition(Vector3(90, 60, 0));
  });
  snakes->OnEnterFrame(1);
  EXPECT_EQ(log, (Log{"2:collide -9"}));
}

// The collision scan leaves out only what cannot pass: a snake larger than
// the largest live size (one that died and was moved on, one whose size was
// written directly) still reaches across a cell edge, and a node added left
// of the map, which lands in the last cell of the previous row, is still met
// there.
TEST_F(SnakeLogic, CollisionMeetsEveryNodeThatCanPass) {
  struct Case {
    const char* what;
    Vector2 head, dir;
    bool probing;
    Vector2 other;    // snake 2's one node
    int otherState;   // 0: alive; 1: died, then moved; 2: size written directly
    int expected;
  };
  // The head is at y 58 and the cell edge at 60. A search widened by the recorded largest size, 1,
  // would reach 58 + (1 + 1) / 2 = 59 and never open the cell holding 60.3. The true reach is (1 +
  // 6) / 2 = 3.5 and the distance sqrt(1 + 5.29) = 2.5, so the node must be met. A negative
  // result, -2, stands for an obstacle and a positive one for a collision.
  const Case cases[] = {
      {"a dead large body on the probe path, across a cell edge", {45, 58}, {1, 0}, true, {46, 60.3f}, 1, -2},
      {"a large size written directly, across a cell edge", {45, 58}, {1, 0}, true, {46, 60.3f}, 2, 2},
      {"a node left of the map", {0.5f, 25}, {-1, 0}, false, {-0.3f, 25}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snakes->Clear();
    snakes->Init(10, 10);
    SnakeCS* self = AddSnake(1);
    SnakeCS* other = AddSnake(2, c.otherState == 1 ? 6.0f : 1.0f);
    Head(*self, c.head, c.dir);
    // Die takes the snake's nodes out of the grid, so the node is added afterwards; the other way
    // round there would be nothing left to meet.
    if (c.otherState == 1) other->Die();
    if (c.otherState == 2) other->size = 6.0f;
    other->AddLogicNodeToHead(c.other.x, c.other.y, 0.0f);
    // Neither large snake shows in the recorded maximum: a dead one no longer counts, and writing
    // size directly does not go through SetSize.
    ASSERT_EQ(snakes->GetMaxSnakeSize(), 1.0f);
    self->isObstacleProbeFrame = c.probing;
    Vector2 at;
    EXPECT_EQ(snakes->Gride()->TryCollideSnake(*self, at), c.expected);
    EXPECT_EQ(at, c.other);
  }
}

TEST_F(SnakeLogic, DyingLeavesTheGridEntirely) {
  SnakeCS* big = AddSnake(1, 3.0f, 4);
  SnakeCS* small = AddSnake(2, 1.0f, 4);
  // 9 nodes in slots 0 ... 8: key slots 0, 4 and 8, one more than 9 / 4.
  for (int i = 0; i < 9; ++i) big->AddLogicNodeToHead(10.0f + static_cast<float>(i), 10.0f, 0.0f);
  small->AddLogicNodeToHeads(30.0f, 30.0f, 0.0f, 5);
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 5u);
  EXPECT_EQ(snakes->GetMaxSnakeSize(), 3.0f);
  // Status 0 does not keep a snake from dying: Die still has to end at -1.
  big->SetStatus(0);
  big->Die();
  EXPECT_EQ(big->status, -1);
  EXPECT_FALSE(big->VPCoverEnable);
  // Snake 2 keeps its key slots 0 and 4. Clearing only 9 / 4 = 2 entries of snake 1 would leave
  // one behind and make this 3.
  EXPECT_EQ(snakes->Gride()->NodeTotal(), 2u);
  EXPECT_EQ(GridNodes(1, Vector2(15, 10)), 0);
  EXPECT_EQ(snakes->GetMaxSnakeSize(), 1.0f);
  // A dead snake's logic frame does nothing.
  Log log;
  Record(*big, log);
  // On a 5 x 5 map the old head at (18, 10) is far outside, so a live snake would report the bound
  // in the next frame.
  game->SetMapData(1, 5, 5);
  snakes->OnEnterFrame(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(SnakeLogic, BecomeFoodScattersOneFoodPerKeyNode) {
  SnakeCS* snake = AddSnake(1, 2.0f, 4);
  // 10 nodes in slots 0 ... 9: newest key slots 8 and 4.
  for (int i = 0; i < 10; ++i) snake->AddLogicNodeToHead(1.0f + 2.0f * static_cast<float>(i), 50.0f, 0.0f);
  // A second argument of 0 drops no food at all. Otherwise ids count up from the first argument,
  // newest key node first. Slot 0 is a key slot too but gets no food here, so id 1002 stays free.
  snake->BecomeFood(1000, 0, 3);
  EXPECT_EQ(foods->Count(), 0u);
  snake->BecomeFood(1000, 5, 3);
  EXPECT_EQ(foods->Count(), 2u);
  EXPECT_EQ(foods->GetFoodStaticID(1000), 3);
  EXPECT_EQ(foods->GetFoodStaticID(1001), 3);
  EXPECT_EQ(foods->GetFoodStaticID(1002), -1);
  // Within +- size x 0.75 / 2 of nodes 8 (x 17) and 4 (x 9).
  const Vector2 first = FoodPos(1000);
  const Vector2 second = FoodPos(1001);
  EXPECT_LE(std::fabs(first.x - 17.0f), 0.75f);
  EXPECT_LE(std::fabs(first.y - 50.0f), 0.75f);
  EXPECT_LE(std::fabs(second.x - 9.0f), 0.75f);
  EXPECT_LE(std::fabs(second.y - 50.0f), 0.75f);
  // Both nodes lie at y 50, so differing y values show that the offset is drawn anew for each
  // food.
  EXPECT_NE(first.y, second.y);
  // The same seed scatters the same way.
  foods->RemoveByList({1000, 1001});
  snake->BecomeFood(1000, 5, 3);
  EXPECT_EQ(FoodPos(1000), first);
  EXPECT_EQ(FoodPos(1001), second);
}

TEST_F(SnakeLogic, BecomeFoodStaysInsideTheMap) {
  SnakeCS* snake = AddSnake(1, 4.0f, 1);
  // Each node is 0.1 from two edges and the scatter is at most 4 x 0.75 / 2 = 1.5, so x could
  // reach only 1.6. Every food therefore has to be brought in to 2, half the size, from the edge.
  // Key step 1 makes all 20 nodes key nodes.
  snake->AddLogicNodeToHeads(0.1f, 99.9f, 0.0f, 20);
  snake->BecomeFood(1, 1, 3);
  ASSERT_EQ(foods->Count(), 20u);
  for (int id = 1; id <= 20; ++id) {
    const Vector2 pos = FoodPos(id);
    EXPECT_TRUE(pos.x >= 2.0f && pos.x <= 98.0f && pos.y >= 2.0f && pos.y <= 98.0f) << id;
  }
}

TEST_F(SnakeLogic, DropFoodLandsOnTheTail) {
  SnakeCS* snake = AddSnake(1);
  snake->AddLogicNodeToHead(20.0f, 20.0f, 0.0f);
  snake->AddLogicNodeToHead(21.0f, 20.0f, 0.0f);
  // The node added first is the oldest and so the tail: the food belongs at (20, 20), not at the
  // head.
  snake->DropFood(77, 4);
  EXPECT_EQ(foods->GetFoodStaticID(77), 4);
  EXPECT_TRUE(foods->Gride()->GetCell(Vector2(20.0f, 20.0f)));
}

TEST_F(SnakeLogic, SurroundSearchFollowsTheTarget) {
  SnakeCS* self = AddSnake(1);
  SnakeCS* target = AddSnake(2);
  Head(*self, Vector2(50, 50), Vector2(0, 1));
  EXPECT_EQ(self->FindSurroundRotate(), -999.0f);
  // Without a target the search gives -999 and must leave the stored point as it found it.
  self->surroundTargetPoint = Vector3(1, 2, 3);
  EXPECT_EQ(self->FindSurroundRotate(), -999.0f);
  EXPECT_EQ(self->surroundTargetPoint, Vector3(1, 2, 3));
  // An empty point makes the next search start at the head; left at (1, 2, 3), it would look
  // around that point instead.
  self->surroundTargetPoint = Vector3();

  self->SetTargetID(2);
  target->AddLogicNodeToHead(52.5f, 50.0f, 30.0f);
  target->AddLogicNodeToHead(51.5f, 50.0f, 60.0f);
  // reach = 1.5 + (1 + 1) / 2 = 2.5: the nearest node is (51.5, 50).
  EXPECT_FLOAT_EQ(self->FindSurroundRotate(), 60.0f);
  // The stored point keeps the node's x and y, with its angle in z. Measured from the head, this
  // node is 1.5 away and the other 2.5.
  EXPECT_EQ(self->surroundTargetPoint, Vector3(51.5f, 50.0f, 60.0f));
  // The next search looks around the last point.
  target->RemoveLogicNode(2);
  target->AddLogicNodeToHead(52.0f, 51.0f, 90.0f);
  // From the last point, (51.5, 50), the new node is sqrt(0.25 + 1) = 1.12 away, within the reach
  // of 2.5.
  EXPECT_FLOAT_EQ(self->FindSurroundRotate(), 90.0f);
  // Lost: -999, and the next search starts at the head again.
  target->RemoveLogicNode(1);
  EXPECT_EQ(self->FindSurroundRotate(), -999.0f);
  EXPECT_EQ(self->surroundTargetPoint, Vector3());
}

TEST_F(SnakeLogic, NearSelfNoticesOnlyTheBodyWellBehind) {
  SnakeCS* snake = AddSnake(1);
  // A straight snake of 40 nodes 0.1 apart: the newest nodes are close to
  // the head but only 1 ... 7 slots behind it.
  for (int i = 0; i < 40; ++i) snake->AddLogicNodeToHead(10.0f + 0.1f * static_cast<float>(i), 50.0f, -90.0f);
  EXPECT_FALSE(snake->IsNearSelfNode());
  // Moving on past the ring's end (2049 slots) changes nothing.
  bool everNear = false;
  // With the 40 nodes before them, 2100 moves run past slot 2048 and on to low slot numbers, so
  // the gap to the head has to be counted round the ring. At 0.04 a step, nodes up to 18 slots
  // back are within 0.75 and must still be ignored.
  for (int i = 0; i < 2100; ++i) {
    snake->MoveTo(14.0f + 0.04f * static_cast<float>(i), 50.0f, 1.0f, 0.0f);
    everNear = everNear || snake->IsNearSelfNode();
  }
  EXPECT_FALSE(everNear);
  // Turning back onto its own body: a node 30 slots behind is within 0.75.
  SnakeCS* curl = AddSnake(3);
  for (int i = 0; i < 20; ++i) curl->AddLogicNodeToHead(30.0f + 0.2f * static_cast<float>(i), 60.0f, 0.0f);
  // The way back ends with the head at (30, 60.5) in slot 39, next to slot 0 at (30, 60): 0.5 away
  // and 39 slots behind.
  for (int i = 0; i < 20; ++i) curl->AddLogicNodeToHead(33.8f - 0.2f * static_cast<float>(i), 60.5f, 0.0f);
  EXPECT_TRUE(curl->IsNearSelfNode());
}

TEST_F(SnakeLogic, CallbacksMayReplaceThemselves) {
  SnakeCS* self = AddSnake(1);
  Head(*self, Vector2(0.2f, 50), Vector2(-1, 0));
  Log log;
  // The callback replaces itself while it is still running. The caller must keep the running
  // function alive until it returns, or its captures would be destroyed under it. The new one
  // first runs in the next frame.
  self->SetOnCollide([&](int id) {
    log.push_back("first " + std::to_string(id));
    self->SetOnCollide([&](int again) { log.push_back("second " + std::to_string(again)); });
  });
  snakes->OnEnterFrame(1);
  snakes->OnEnterFrame(2);
  EXPECT_EQ(log, (Log{"first 0", "second 0"}));
}

}  // namespace
}  // namespace coil::Snake::test
