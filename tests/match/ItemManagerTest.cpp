#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "FoodItemFixture.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "match/VNodeCS.h"

namespace coil::Snake::test {
namespace {

class ItemTest : public FoodItemTest {
protected:
  // An item of template 1 at (x, y), its pos set there too.
  ItemCS* AddItem(int id, float x, float y, float size = 1.0f, int mask = 3, int animType = 0) {
    ItemCS* item = items->Add(id, 1, x, y, size, mask, animType);
    item->MoveTo(x, y);
    return item;
  }

  // Gives the item's animator a "die" state of 0.3 s.
  static void GiveDieAnimation(ItemCS& item) {
    auto controller = std::make_shared<AnimatorController>("item");
    controller->AddState("idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
    controller->AddState("die", std::make_shared<AnimationClip>("die", 0.3f, false));
    item.item.Get()->GetAnimator()->SetController(controller);
  }

  bool Parked(const Node& node) { return node.Parent() == ItemPool().Parent(); }
};

TEST_F(ItemTest, AddPlacesAPooledNodeWithAnInitialisedItem) {
  ItemCS* item = items->Add(4, 1, 10, 20, 2, 5, 1);
  ASSERT_NE(item, nullptr);
  Node& node = item->GetNode();
  EXPECT_EQ(node.Parent(), itemRoot);
  EXPECT_EQ(node.LocalPosition(), Vector3(10, 20, 0));
  EXPECT_EQ(node.LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(item->id, 4);
  EXPECT_EQ(item->Size(), 2.0f);
  EXPECT_EQ(item->Mask(), 5);
  EXPECT_EQ(item->animType, 1);
  EXPECT_FALSE(item->isDie);
  EXPECT_TRUE(item->item.IsAlive());
  EXPECT_EQ(items->Find(4), item);
  EXPECT_EQ(items->Find(5), nullptr);

  EXPECT_THROW(items->Add(4, 1, 0, 0, 1, 1, 0), std::invalid_argument);
  EXPECT_THROW(items->Add(5, 9, 0, 0, 1, 1, 0), std::runtime_error);
  EXPECT_EQ(items->Count(), 1u);

  // A recycled node keeps its ItemCS, which Init resets but for pos and dir.
  item->MoveTo(7, 8);
  item->dir = Vector2(10, 0);
  items->Remove(4);
  EXPECT_TRUE(Parked(node));
  ItemCS* again = items->Add(6, 1, 1, 1, 1, 1, 0);
  EXPECT_EQ(again, item);
  EXPECT_FALSE(again->isDie);
  EXPECT_EQ(again->pos, Vector2(7, 8));
  EXPECT_EQ(again->dir, Vector2(10, 0));
}

TEST_F(ItemTest, EveryFrameTheNodeFollowsPosAndDirUntilTheItemIsReleased) {
  ItemCS* item = items->Add(1, 1, 10, 10, 1, 3, 0);
  Frames(1);
  // pos is not set by Add: a new item sits at (0, 0) until MoveTo.
  EXPECT_EQ(item->GetNode().LocalPosition(), Vector3::Zero());
  item->MoveTo(30, 40);
  item->dir = Vector2(0, 90);
  Frames(1);
  EXPECT_EQ(item->GetNode().LocalPosition(), Vector3(30, 40, 0));
  ExpectNear(item->GetNode().LocalEulerAngles(), {0, 90, 0});
  item->Release();
  item->MoveTo(1, 1);
  EXPECT_EQ(item->pos, Vector2(30, 40));
  item->GetNode().SetLocalPosition({5, 5, 0});
  Frames(1);
  EXPECT_EQ(item->GetNode().LocalPosition(), Vector3(5, 5, 0));
}

TEST_F(ItemTest, MasksAndSizesDecideWhatASnakeTouches) {
  struct Case {
    int itemMask;
    float itemSize;
    int snakeMask;
    float snakeSize;
    float distance;
    bool touches;
  };
  const Case cases[] = {
      {2, 1, 1, 1, 0.5f, false}, {2, 1, 3, 1, 0.5f, true}, {4, 1, 3, 1, 0.0f, false},
      {3, 1, 2, 2, 1.49f, true}, {3, 1, 2, 2, 1.5f, false}, {1, 4, 1, 1, 2.4f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item mask " << c.itemMask << ", snake mask " << c.snakeMask << ", distance "
                                    << c.distance);
    AddItem(1, 50 + c.distance, 50, c.itemSize, c.itemMask);
    SnakeCS* snake = MakeSnake(2, 50, 50, c.snakeSize, c.snakeMask);
    EXPECT_EQ(items->FindItems(*snake), c.touches ? std::vector<int>{1} : std::vector<int>{});
    items->Clear();
    snake->GetNode().DestroyNow();
  }
}

TEST_F(ItemTest, FindItemsKeepsTheRegistryOrderAndNeverRemoves) {
  for (const int id : {5, 3, 9, 1}) AddItem(id, 50, 50);
  items->Remove(9);
  SnakeCS* snake = MakeSnake(2, 50, 50, 1, 1);
  EXPECT_EQ(items->FindItems(*snake), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(items->FindItems(*snake), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(items->Count(), 3u);

  // FindAndRemove takes them all.
  EXPECT_EQ(items->FindAndRemove(*snake), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(items->Count(), 0u);
  EXPECT_TRUE(items->FindItems(*snake).empty());
}

// Every way an item's mask, size or node position can change shows in the
// very next search.
TEST_F(ItemTest, FindItemsFollowsEveryChangeOfAnItem) {
  SnakeCS* snake = MakeSnake(2, 50, 50, 1, 1);
  ItemCS* item = AddItem(1, 50, 50);
  Node& node = item->GetNode();
  const auto found = [&] { return items->FindItems(*snake); };
  const std::vector<int> one{1}, none;
  EXPECT_EQ(found(), one);
  node.SetLocalPosition({52, 50, 0});
  EXPECT_EQ(found(), none);
  item->MoveTo(50.5f, 50);
  Frames(1);
  EXPECT_EQ(found(), one);
  item->SetMask(2);
  EXPECT_EQ(found(), none);
  item->SetMask(1);
  EXPECT_EQ(found(), one);

  // A second move ends the first at once, at its far end.
  item->SetEnabled(false);
  item->MoveToAndCB(60, 50, 1, nullptr);
  item->MoveToAndCB(50, 50, 1, nullptr);
  EXPECT_EQ(found(), none);
  Frames(120);
  EXPECT_EQ(found(), one);

  node.SetLocalPosition({52, 50, 0});
  EXPECT_EQ(found(), none);
  item->SetSize(4);
  EXPECT_EQ(found(), one);
  // What scripts' writes of size do: the node keeps its scale.
  item->AssignSize(1);
  EXPECT_EQ(found(), none);
  EXPECT_EQ(node.LocalScale(), Vector3(4, 4, 4));
  item->AssignSize(4);
  // Reparenting keeps the world position, so the local one changes.
  Node* shifted = engine->CreateNode("shifted", itemRoot);
  shifted->SetLocalPosition({10, 0, 0});
  node.SetParent(shifted);
  EXPECT_EQ(found(), none);
  node.SetParent(itemRoot);
  EXPECT_EQ(found(), one);

  // An item added after a removal comes last, whatever room it reuses.
  AddItem(2, 50, 50);
  AddItem(3, 50, 50);
  items->Remove(1);
  AddItem(4, 50, 50);
  EXPECT_EQ(found(), (std::vector<int>{2, 3, 4}));
  // A destroyed item is not found, though still registered.
  items->Find(3)->GetNode().DestroyNow();
  EXPECT_EQ(found(), (std::vector<int>{2, 4}));
  EXPECT_EQ(items->Count(), 3u);
}

// A script may give a registered node back to the pool itself, which can then
// hand it out again under another id: both ids name the one item.
TEST_F(ItemTest, AnItemRegisteredTwiceIsFoundUnderBothIds) {
  SnakeCS* snake = MakeSnake(2, 50, 50, 1, 1);
  ItemCS* item = AddItem(1, 80, 80);
  Node& node = item->GetNode();
  ItemPool().Back(&node);
  ASSERT_EQ(AddItem(2, 80, 80), item);
  EXPECT_TRUE(items->FindItems(*snake).empty());
  node.SetLocalPosition({50, 50, 0});
  EXPECT_EQ(items->FindItems(*snake), (std::vector<int>{1, 2}));
  items->Remove(2);
  node.SetLocalPosition({80, 80, 0});
  EXPECT_TRUE(items->FindItems(*snake).empty());
  node.SetLocalPosition({50, 50, 0});
  EXPECT_EQ(items->FindItems(*snake), (std::vector<int>{1}));
}

TEST_F(ItemTest, MoveToAndCBTweensAtTheGivenSpeed) {
  ItemCS* item = AddItem(1, 10, 10);
  // Its per-frame placement would fight the tween; scripts use one or the other.
  item->SetEnabled(false);
  int calls = 0;
  item->MoveToAndCB(10, 14, 10, [&] { ++calls; });
  EXPECT_NEAR(item->MoveTween().Duration(), 0.4f, 1e-6f);
  Frames(2);
  ExpectNear(item->GetNode().Position(), {10, 12, 0});
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(item->GetNode().Position(), Vector3(10, 14, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(item->MoveTween().IsAlive());

  // A second move finishes the first one, callback included.
  int first = 0, second = 0;
  item->MoveToAndCB(20, 14, 10, [&] { ++first; });
  item->MoveToAndCB(20, 24, 0, [&] { ++second; });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(item->GetNode().Position(), Vector3(20, 14, 0));
  Frames(1);
  EXPECT_EQ(item->GetNode().Position(), Vector3(20, 24, 0));
  EXPECT_EQ(second, 1);

  item->Release();
  item->MoveToAndCB(0, 0, 10, [&] { ++calls; });
  Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(item->GetNode().Position(), Vector3(20, 24, 0));
}

TEST_F(ItemTest, RemoveDuringAMoveRunsItsCallbackOnceAndParksTheNode) {
  ItemCS* item = AddItem(1, 10, 10);
  item->SetEnabled(false);
  Node& node = item->GetNode();
  int calls = 0;
  item->MoveToAndCB(10, 20, 5, [&] { ++calls; });
  Frames(1);
  items->Remove(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(item->isDie);
  EXPECT_TRUE(Parked(node));
  EXPECT_EQ(items->Find(1), nullptr);
  Frames(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(ItemTest, PickUpAnimations) {
  struct Case {
    const char* name;
    int animType;
    bool target;
    bool dieAnimation;
    // Where the node is at once, after 0.2 s and after 1.3 s: 'm' on the
    // map, 'u' under the UI target, 'p' parked in the pool.
    const char* places;
  };
  const Case cases[] = {
      {"die without an animation", 0, true, false, "ppp"},
      {"die with an animation", 0, false, true, "mmp"},
      {"fly without a target", 1, false, false, "ppp"},
      {"fly", 1, true, false, "uup"},
      {"to the head without a target", 2, false, false, "mpp"},
      {"to the head, then fly", 2, true, false, "mup"},
      {"unknown kind", 7, true, true, "ppp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items->SetItemAniTargetTF(c.target ? score : nullptr);
    ItemCS* item = AddItem(1, 55, 52, 2, 3, c.animType);
    if (c.dieAnimation) GiveDieAnimation(*item);
    Node& node = item->GetNode();
    const auto place = [&] { return Parked(node) ? 'p' : (node.Parent() == score ? 'u' : 'm'); };
    items->RemoveAndPlayAnimation(1, 50, 50);
    items->RemoveAndPlayAnimation(1, 50, 50);
    EXPECT_EQ(items->Count(), 0u);
    EXPECT_TRUE(item->isDie);
    std::string seen(1, place());
    Frames(2);
    seen += place();
    Frames(11);
    seen += place();
    EXPECT_EQ(seen, c.places);
    Frames(10);
  }
}

TEST_F(ItemTest, TheFlightStartsWhereTheItemShowsOnScreen) {
  items->SetItemAniTargetTF(score);
  ItemCS* item = AddItem(1, 55, 52, 2, 3, 1);
  Node& node = item->GetNode();
  items->RemoveAndPlayAnimation(1, 0, 0);
  ASSERT_EQ(node.Parent(), score);
  ExpectNear(node.LocalPosition(), {-0.5f, -1, 0});
  ExpectNear(node.LocalScale(), {1, 1, 1});

  // Taken at the head first: the flight starts from the head's place on screen.
  ItemCS* second = AddItem(2, 20, 20, 2, 3, 2);
  Node& secondNode = second->GetNode();
  items->RemoveAndPlayAnimation(2, 55, 52);
  Frames(1);
  ASSERT_EQ(secondNode.Parent(), score);
  ExpectNear(secondNode.LocalPosition(), {-0.5f, -1, 0});
}

TEST_F(ItemTest, ClearReleasesEveryItemAndDestroyEmptiesThePool) {
  ItemCS* moving = AddItem(1, 10, 10);
  AddItem(2, 20, 20);
  int calls = 0;
  moving->MoveToAndCB(30, 30, 1, [&] { ++calls; });
  items->Clear();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(items->Count(), 0u);
  EXPECT_EQ(ItemPool().SpareCount(1), 2u);
  items->Destroy();
  EXPECT_EQ(ItemPool().SpareCount(1), 0u);
  EXPECT_EQ(ItemPool().ResName(1), nullptr);
}

}  // namespace
}  // namespace coil::Snake::test
