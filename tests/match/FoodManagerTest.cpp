/*
 * Follows food through the places that keep track of it: the manager's registry, the map grid, the
 * scene under foodRoot and the prefab pool. Adding food takes a node from the pool and enters it
 * in the registry and, if it lies on the map, in the grid. Eating removes it from both at once,
 * while its node flies on and returns to the pool only when frames have run. The last two tests
 * use FoodMapGride alone, without a scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "FoodItemFixture.h"
#include "engine/tween/CatmullRomPath.h"
#include "match/FoodMapGride.h"

namespace coil::Snake::test {
namespace {

using FoodTest = FoodItemTest;

// The node of the food added last.
Node* LastFoodNode(Node* foodRoot) { return foodRoot->Child(foodRoot->ChildCount() - 1); }

TEST_F(FoodTest, AddPlacesAPooledNodeAndRemoveGivesItBack) {
  // The arguments are id, kind, x, y and scale. The kind becomes the node's name, and the scale
  // applies to x and y while z stays 3, as it also does for a scale of 0.5 in the next test.
  foods->Add(7, 3, 10, 20, 2);
  Node* node = LastFoodNode(foodRoot);
  EXPECT_EQ(node->Name(), "3");
  EXPECT_EQ(node->LocalScale(), Vector3(2, 2, 3));
  EXPECT_EQ(node->LocalPosition(), Vector3(10, 20, 0));
  EXPECT_TRUE(node->ActiveInHierarchy());
  EXPECT_EQ(foods->GetFoodStaticID(7), 3);
  EXPECT_EQ(foods->Gride()->FoodTotal(), 1u);

  foods->Remove(7);
  EXPECT_EQ(foods->GetFoodStaticID(7), -1);
  EXPECT_EQ(foods->Gride()->FoodTotal(), 0u);
  EXPECT_EQ(node->Parent(), FoodPool().Parent());
  EXPECT_EQ(FoodPool().SpareCount(3), 1u);
  // Removing an id that is already gone does nothing; in particular the node is not parked twice.
  foods->Remove(7);

  // The parked node serves the next food of its kind.
  foods->Add(8, 3, 1, 1, 1);
  EXPECT_EQ(LastFoodNode(foodRoot), node);
  EXPECT_EQ(FoodPool().SpareCount(3), 0u);
}

TEST_F(FoodTest, AddByListTruncatesIdsAndKinds) {
  // Each row is id, kind, x, y and scale, all as floats. Ids and kinds are cut, not rounded: 6.9
  // becomes 6 and 3.99 becomes 3.
  foods->AddByList({{5, 2, 1.5f, 2.5f, 1}, {6.9f, 3.99f, 4, 4, 0.5f}});
  EXPECT_EQ(foods->GetFoodStaticID(5), 2);
  EXPECT_EQ(foods->GetFoodStaticID(6), 3);
  EXPECT_EQ(foods->Count(), 2u);
  EXPECT_EQ(LastFoodNode(foodRoot)->LocalScale(), Vector3(0.5f, 0.5f, 3));
  // A row with four values is rejected and leaves the count as it was.
  EXPECT_THROW(foods->AddByList({{9, 1, 1, 1}}), std::invalid_argument);
  EXPECT_EQ(foods->Count(), 2u);
}

TEST_F(FoodTest, AddingATakenIdOrAnUnknownKindFailsAndChangesNothing) {
  foods->Add(1, 1, 10, 10, 1);
  // A taken id and an unregistered kind raise different exception types, which callers can tell
  // apart.
  EXPECT_THROW(foods->Add(1, 2, 30, 30, 1), std::invalid_argument);
  EXPECT_THROW(foods->Add(2, 77, 30, 30, 1), std::runtime_error);
  EXPECT_EQ(foods->Count(), 1u);
  EXPECT_EQ(foods->GetFoodStaticID(1), 1);
  EXPECT_EQ(foods->Gride()->FoodTotal(), 1u);
  // One child under the root shows that the failed calls left no stray node in the scene.
  EXPECT_EQ(foodRoot->ChildCount(), 1u);
}

TEST_F(FoodTest, FoodOutsideTheGridIsShownButCannotBeEaten) {
  // The map spans 0 to 100 on both axes, so both foods are registered and shown but never enter
  // the grid that eating searches.
  foods->Add(1, 1, -5, -5, 1);
  foods->Add(2, 1, 150, 150, 1);
  EXPECT_EQ(foods->Count(), 2u);
  EXPECT_EQ(foods->Gride()->FoodTotal(), 0u);
  Vector2 bodyPos(-1000, 0);
  EXPECT_TRUE(foods->FindAndRemove({-5, -5}, 3, bodyPos, false).empty());
  EXPECT_TRUE(foods->FindAndRemove({150, 150}, 3, bodyPos, false).empty());
  // Removal has to work for such food too, although the grid does not hold it.
  foods->Remove(1);
  EXPECT_EQ(foods->Count(), 1u);
}

TEST_F(FoodTest, EatsWhatLiesStrictlyInsideTheRadiusInScanOrder) {
  struct Case {
    Vector2 pos;
    bool eaten;
  };
  // Head at (50, 50), r = 5: distance exactly r is not eaten, 0.99 r is.
  const Case cases[] = {
      {{55, 50}, false}, {{54.95f, 50}, true}, {{50, 55}, false},
      {{50, 45.05f}, true}, {{53, 54}, false}, {{46.5f, 46.5f}, true},
  };
  int id = 1;
  // Ids are given in table order starting at 1, so case i has id i + 1.
  for (const Case& c : cases) foods->Add(id++, 1, c.pos.x, c.pos.y, 1);
  Vector2 bodyPos(-1000, 0);
  const std::vector<int>& eaten = foods->FindAndRemove({50, 50}, 5, bodyPos, false);
  // Cells by x, then by y: (4, 4), (5, 4), (5, 5).
  EXPECT_EQ(eaten, (std::vector<int>{6, 4, 2}));
  // No body food was eaten, so the caller's starting value stays in place; (-1000, 0) serves these
  // tests as the mark for that.
  EXPECT_EQ(bodyPos, Vector2(-1000, 0));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(foods->GetFoodStaticID(i + 1) == -1, cases[i].eaten) << i + 1;
  EXPECT_EQ(foods->Gride()->FoodTotal(), 3u);
}

TEST_F(FoodTest, BodyPositionIsTheFirstEatenBodyFoodInScanOrder) {
  struct Placed {
    int staticID;
    Vector2 pos;
  };
  struct Case {
    const char* name;
    std::vector<Placed> foods;
    Vector2 bodyPos;
  };
  // Kinds 1001 and up count as body food here, 3 and 5 do not. Within a cell the food added first
  // wins; between cells, scan order decides: (48, 51) is in cell (4, 5) and beats (51, 51) in cell
  // (5, 5), although it was added later and lies farther from the head. (53.5, 53.5) is about 4.95
  // away, beyond the radius of 3.
  const Case cases[] = {
      {"one cell", {{5, {51, 51}}, {1001, {52, 51}}, {1002, {51, 52}}}, {52, 51}},
      {"lower cell first", {{1001, {51, 51}}, {1002, {48, 51}}}, {48, 51}},
      {"no body food", {{5, {51, 51}}, {3, {49, 49}}}, {-1000, 0}},
      {"body food out of reach", {{5, {51, 51}}, {1003, {53.5f, 53.5f}}}, {-1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int id = 100;
    for (const Placed& food : c.foods) foods->Add(id++, food.staticID, food.pos.x, food.pos.y, 1);
    Vector2 bodyPos(-1000, 0);
    foods->FindAndRemove({50, 50}, 3, bodyPos, false);
    EXPECT_EQ(bodyPos, c.bodyPos);
    // Empties registry and grid, so that food left by one case cannot be found by the next.
    foods->Clear();
  }
}

TEST_F(FoodTest, EatenFoodFliesToTheHeadAndVanishes) {
  foods->Add(1, 2, 52, 50, 1);
  Node* node = LastFoodNode(foodRoot);
  Vector2 bodyPos(-1000, 0);
  foods->FindAndRemove({50, 50}, 3, bodyPos, false);
  EXPECT_EQ(foods->Count(), 0u);
  EXPECT_EQ(Tweens().AliveCount(), 1u);
  // A food no longer registered is not animated twice.
  foods->RemoveAndPlayAnimation(1, {0, 0}, true);
  EXPECT_EQ(Tweens().AliveCount(), 1u);
  Frames(1, 0.05);
  // After half of the 0.1 s the food is halfway between (52, 50) and the head at (50, 50).
  ExpectNear(node->Position(), {51, 50, 0});
  EXPECT_EQ(node->Parent(), foodRoot);
  Frames(1, 0.05);
  EXPECT_EQ(node->Parent(), FoodPool().Parent());
  EXPECT_EQ(FoodPool().SpareCount(2), 1u);
}

TEST_F(FoodTest, OnlyTheLocalPlayersFoodWithActType2FliesOnToTheTarget) {
  struct Case {
    int actType;
    bool isMoveToUI;
    bool target;
    bool flies;
  };
  // The second leg needs all three conditions together; each of the first four rows breaks exactly
  // one of them.
  const Case cases[] = {
      {1, true, true, false}, {2, false, true, false}, {2, true, false, false},
      {3, true, true, false}, {2, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "actType " << c.actType << ", to UI " << c.isMoveToUI << ", target "
                                    << c.target);
    foods->actType = c.actType;
    foods->SetFoodAniTargetTF(c.target ? score : nullptr);
    foods->Add(1, 2, 51, 50, 1);
    Node* node = LastFoodNode(foodRoot);
    foods->RemoveAndPlayAnimation(1, {50, 50}, c.isMoveToUI);
    // One frame of 0.1 s ends the first leg: the node is now either under the target or back in
    // the pool.
    Frames(1);
    EXPECT_EQ(node->Parent(), c.flies ? score : FoodPool().Parent());
    // Eleven frames are 1.1 s, longer than the 1 s flight, so the node is parked in either case.
    Frames(11);
    EXPECT_EQ(node->Parent(), FoodPool().Parent());
  }
}

TEST_F(FoodTest, TheFlightStartsWhereTheHeadShowsOnScreenAndEndsAtTheTarget) {
  foods->actType = 2;
  foods->SetFoodAniTargetTF(score);
  foods->Add(1, 3, 56, 54, 2);
  Node* node = LastFoodNode(foodRoot);
  Vector2 bodyPos(-1000, 0);
  foods->FindAndRemove({55, 52}, 3, bodyPos, true);
  Frames(1);
  // (55, 52) is (5, 2) from the main camera; the UI camera is half as tall,
  // so it shows at (2.5, 1) in the UI, which is (-0.5, -1) from the target.
  ASSERT_EQ(node->Parent(), score);
  const Vector3 start(-0.5f, -1, 0);
  ExpectNear(node->LocalPosition(), start);
  // Half of the food's scale (2, 2, 3), the same ratio of 5 to 10 between the two cameras' sizes,
  // so the food looks equally large after the switch.
  ExpectNear(node->LocalScale(), {1, 1, 1.5f});
  // The path is in the target's local space, so it ends at zero. The middle point is an offset
  // from the start, not a position of its own.
  const std::array<Vector3, 3> points = {start, start + foods->aniMiddlePostion, Vector3::Zero()};
  CatmullRomPath path;
  path.Build(points);
  Frames(5);
  // Five frames of 0.1 s are half of the 1 s flight. The tolerance is wider than the default for
  // this point on the curve.
  ExpectNear(node->LocalPosition(), path.PointAt(0.5f), 1e-2f);
  Frames(5);
  EXPECT_EQ(node->Parent(), FoodPool().Parent());
  EXPECT_EQ(FoodPool().SpareCount(3), 1u);
}

TEST_F(FoodTest, ClearEmptiesTheRegistryAndTheGridButLetsFlightsFinish) {
  foods->Add(1, 1, 10, 10, 1);
  foods->Add(2, 1, 20, 20, 1);
  foods->Add(3, 2, 50, 50, 1);
  Node* flying = LastFoodNode(foodRoot);
  foods->RemoveAndPlayAnimation(3, {40, 40}, false);
  foods->Clear();
  EXPECT_EQ(foods->Count(), 0u);
  EXPECT_EQ(foods->Gride()->FoodTotal(), 0u);
  // Both resting foods of kind 1 were parked, while the flying one of kind 2 is still on its way.
  EXPECT_EQ(FoodPool().SpareCount(1), 2u);
  Vector2 bodyPos(-1000, 0);
  EXPECT_TRUE(foods->FindAndRemove({10, 10}, 5, bodyPos, false).empty());
  Frames(1);
  EXPECT_EQ(flying->Parent(), FoodPool().Parent());

  // Destroy also empties the pool; food still flying is destroyed when it lands.
  foods->Add(4, 2, 50, 50, 1);
  Node* late = LastFoodNode(foodRoot);
  // A handle can be asked whether its node is alive; the raw pointer could not be used once the
  // node is destroyed.
  const Handle<Node> lateHandle(late);
  foods->RemoveAndPlayAnimation(4, {40, 40}, false);
  foods->Destroy();
  EXPECT_EQ(FoodPool().SpareCount(1), 0u);
  // The kind's registration is gone along with the spare nodes.
  EXPECT_EQ(FoodPool().ResName(1), nullptr);
  Frames(2);
  EXPECT_FALSE(lateHandle.IsAlive());
}

TEST_F(FoodTest, SnakeHeadsEatThroughTheirLogicFrame) {
  SnakeCS* hero = MakeSnake(1, 50, 50, 1, 1);
  hero->SetEatR(2);
  std::vector<std::string> log;
  hero->SetOnFoodDir([&](float x, float y) {
    log.push_back("dir " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  });
  hero->SetOnEate2([&](int a, int b) { log.push_back("eat " + std::to_string(a) + "," + std::to_string(b)); });
  // With an eating radius of 2, the foods at distances 1 and 1.9 are eaten and the one at exactly
  // 2 is left.
  foods->Add(10, 1001, 51, 50, 1);
  foods->Add(11, 5, 50, 51.9f, 1);
  foods->Add(12, 5, 52, 50, 1);
  hero->TryCollideFood();
  // The position of the body food is reported first, then both eaten ids in a single call.
  EXPECT_EQ(log, (std::vector<std::string>{"dir 51,50", "eat 10,11"}));
  EXPECT_EQ(foods->Count(), 1u);
}

TEST(FoodMapGrideTest, AddRemoveAndFindByPosition) {
  FoodMapGride grid(100, 50, 10, 10);
  // Cells of 10 divide the width of 100 into 10 rows and the height of 50 into 5 columns, so rows
  // run along x.
  EXPECT_EQ(grid.RowCount(), 10);
  EXPECT_EQ(grid.ColumCount(), 5);
  // A cell tests false until its first food arrives.
  EXPECT_FALSE(grid.GetCell({15, 15}));
  grid.Add({15, 15}, 1);
  grid.Add({16, 14}, 2);
  grid.Add({25, 15}, 3);
  grid.Add({-1, -1}, 4);
  grid.Add({5, 55}, 5);
  ASSERT_TRUE(grid.GetCell({11, 19}));
  EXPECT_EQ(grid.GetCell({11, 19}).Count(), 2);
  // Five were added, but (-1, -1) and (5, 55) are off the map and were dropped.
  EXPECT_EQ(grid.FoodTotal(), 3u);
  Vector2 bodyPos(-1000, 0);
  // The distances are 5, about 4.12 and 5, all below 5.5; the result goes cell by cell and keeps
  // the order of adding within a cell.
  EXPECT_EQ(grid.Find({20, 15}, 5.5f, bodyPos), (std::vector<int>{1, 2, 3}));
  grid.Remove({15, 15}, 1);
  // An id the cell does not hold, and below it a position off the map, are ignored.
  grid.Remove({15, 15}, 9);
  grid.Remove({-1, -1}, 4);
  EXPECT_EQ(grid.Find({20, 15}, 5.5f, bodyPos), (std::vector<int>{2, 3}));
  // An emptied cell stays made.
  grid.Remove({16, 14}, 2);
  EXPECT_TRUE(grid.GetCell({15, 15}));
  EXPECT_EQ(grid.GetCell({15, 15}).Count(), 0);
}

// Cells outgrow their storage and hand it on to others: each cell still
// lists exactly its own food, in the order it came, after removals too.
TEST(FoodMapGrideTest, CellsKeepTheirFoodInOrderAsTheyGrowAndShareStorage) {
  FoodMapGride grid(100, 100, 10, 10);
  const Vector2 a(5, 5), b(55, 5), c(5, 55);
  auto ids = [&](Vector2 pos) {
    std::vector<int> out;
    grid.GetCell(pos).ForEach([&](int id, Vector2 at) {
      // The position stored with each food must map back to the cell that lists it.
      EXPECT_EQ(grid.CellIndex(at), grid.CellIndex(pos));
      out.push_back(id);
    });
    return out;
  };
  for (int id = 1; id <= 5; ++id) grid.Add(a + Vector2(0.1f * static_cast<float>(id), 0), id);
  for (int id = 11; id <= 13; ++id) grid.Add(b, id);
  // Adds 106 to 120 at (7, 7), the same cell as a. It fills again after b has been used, so a has
  // to grow with another cell's food in between.
  for (int id = 6; id <= 20; ++id) grid.Add(a + Vector2(2, 2), id + 100);
  for (int id = 21; id <= 29; ++id) grid.Add(c, id);
  // The food was added at (5.3, 5) but is removed with (5, 5): the position only has to pick the
  // right cell, and the id picks the food.
  grid.Remove(a, 3);
  grid.Remove(a, 110);
  grid.Remove(b, 11);
  std::vector<int> inA{1, 2, 4, 5};
  for (int id = 106; id <= 120; ++id) {
    if (id != 110) inA.push_back(id);
  }
  EXPECT_EQ(ids(a), inA);
  EXPECT_EQ(ids(b), (std::vector<int>{12, 13}));
  EXPECT_EQ(ids(c), (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28, 29}));
  // The cell of a holds 4 + 14 = 18 foods, which makes 29 in total.
  EXPECT_EQ(grid.FoodTotal(), inA.size() + 2 + 9);
  Vector2 bodyPos(-1000, 0);
  // From (5.2, 5), ids 1, 2 and 4 are at 0.1, 0 and 0.2; id 5 at 0.3 is beyond 0.25, and id 3 was
  // removed.
  EXPECT_EQ(grid.Find(a + Vector2(0.2f, 0), 0.25f, bodyPos), (std::vector<int>{1, 2, 4}));
}

}  // namespace
}  // namespace coil::Snake::test
