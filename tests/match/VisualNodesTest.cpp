/*
 * Loads body, head and tail templates by name and checks what their components found in the node
 * tree: renderers, animators, slots, the tip and the icon. Most tests go through Instance, act on
 * the returned component and read the result back from the engine objects. Timed behaviour needs
 * frames to run, so callbacks, destroyed attachments and the tip's rotation are checked only after
 * RunFrames or Frame. The last test needs no fixture and builds its atlas by hand.
 */
#include <gtest/gtest.h>

#include "engine/AppPaths.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/AtlasAsset.h"
#include "match/PoolFixture.h"
#include "match/VNodeCS.h"
#include "match/VSnakeNodeHeadCS.h"
#include "match/VSnakeNodeTailCS.h"
#include "res/ResManager.h"

namespace coil::Snake::test {
namespace {

class VisualNodesTest : public PoolFixture {
protected:
  // Returns null both when the template gives no node and when its node lacks a T, so tests assert
  // on the result before using it.
  template <class T>
  T* Instance(const std::string& name) {
    Node* node = ResManager::GetInstance()->Load(ResType::GameObject, name).GetNode();
    return node != nullptr ? node->GetComponent<T>() : nullptr;
  }
};

TEST_F(VisualNodesTest, FindsItsRendererAndAnimatorAndGivesTheDrawOrder) {
  auto* body = Instance<VNodeCS>("Pool/Body");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->Renderer(), nullptr);
  EXPECT_EQ(&body->Renderer()->GetNode(), body->GetNode().Find("node"));
  EXPECT_EQ(body->Renderer()->SortingOrder(), 1234) << "zorder comes from the template before Awake";
  EXPECT_NE(body->GetAnimator(), nullptr);
  body->SetSortingOrder(5);
  EXPECT_EQ(body->Renderer()->SortingOrder(), 5);

  // A node made by hand has neither renderer nor animator; the two calls below pass simply by
  // returning without touching either.
  auto* plain = engine.CreateNode("plain")->AddComponent<VNodeCS>();
  EXPECT_EQ(plain->Renderer(), nullptr);
  plain->SetSortingOrder(3);
  plain->Play("walk", 1.0f);
}

TEST_F(VisualNodesTest, PlayStartsAtTheTimeWithinTheClip) {
  auto* body = Instance<VNodeCS>("Pool/Body");
  ASSERT_NE(body, nullptr);
  // The start time wraps at the clip's length: in a one-second clip 2.5 leaves 0.5, which is also
  // the normalized time. For "hit" below, 0.25 seconds is half of a half-second clip, so it reads
  // 0.5 as well.
  body->Play("walk", 2.5f);
  AnimatorStateInfo info = body->GetAnimator()->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("walk"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);

  body->Play("hit", 0.25f);
  info = body->GetAnimator()->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("hit")) << "a state whose clip has another name plays on its own clip";
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);

  // An unknown state leaves the current one playing, so "hit" is still reported.
  body->Play("missing", 0.3f);
  EXPECT_TRUE(body->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("hit"));
}

TEST_F(VisualNodesTest, PlayAndCBCallsBackOnceTheClipHasPlayed) {
  auto* body = Instance<VNodeCS>("Pool/Body");
  ASSERT_NE(body, nullptr);
  int calls = 0;
  body->PlayAndCB("walk", [&] { ++calls; });
  EXPECT_TRUE(body->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("walk"));
  // 45 frames of 0.02 make 0.9 seconds, short of the one-second clip; ten more reach 1.1, by which
  // time the callback has come exactly once.
  engine.RunFrames(45, 0.02);
  EXPECT_EQ(calls, 0);
  engine.RunFrames(10, 0.02);
  EXPECT_EQ(calls, 1);

  body->PlayAndCB("missing", [&] { ++calls; });
  EXPECT_EQ(calls, 2) << "without the state the callback comes at once";
  auto* plain = engine.CreateNode("plain")->AddComponent<VNodeCS>();
  plain->PlayAndCB("walk", [&] { ++calls; });
  EXPECT_EQ(calls, 3) << "without an animator the callback comes at once";

  body->PlayAndCB("hit", [&] { ++calls; });
  // One second is twice the length of the clip that "hit" plays, so a callback that was merely
  // late would have shown up by now.
  engine.RunFrames(50, 0.02);
  EXPECT_EQ(calls, 3) << "no clip is named \"hit\": the task ends without calling back";
}

TEST_F(VisualNodesTest, SlotsAreMadeOnceAndCarryOneCommonAttachment) {
  auto* body = Instance<VNodeCS>("Pool/Body");
  ASSERT_NE(body, nullptr);
  body->RegSlot(7, 1, 2);
  body->RegSlot(7, 1, 2);
  int slotNodes = 0;
  for (std::size_t i = 0; i < body->GetNode().ChildCount(); ++i) {
    slotNodes += body->GetNode().Child(i)->Name() == "Slot_7";
  }
  EXPECT_EQ(slotNodes, 1);
  // Registering a known id again with other offsets moves the slot: its position becomes (3, 4,
  // 0), no longer (1, 2, 0).
  body->RegSlot(7, 3, 4);
  ASSERT_NE(body->GetSlot(7), nullptr);
  EXPECT_EQ(body->GetSlot(7)->LocalPosition(), Vector3(3, 4, 0));

  PrefabCache* common = manager->Get("Common");
  // Stocks two spares under id 2. Each AddSlot on a registered slot takes one, so the count goes
  // from 2 to 1 and then to 0.
  common->Reg(2, "Pool/Plain", 2);
  body->AddSlot(7, 2);
  // Handles are kept here because the nodes die later: a handle can still be asked whether its
  // node is alive, where a raw pointer would dangle.
  const Handle<Node> first(body->GetSlot(7)->FindChild("w"));
  ASSERT_TRUE(first.IsAlive());
  EXPECT_EQ(common->SpareCount(2), 1u);
  body->AddSlot(7, 2);
  ASSERT_EQ(body->GetSlot(7)->ChildCount(), 1u) << "the old attachment leaves the slot at once";
  const Handle<Node> second(body->GetSlot(7)->Child(0));
  EXPECT_EQ(second.Get()->Name(), "w");
  body->RemoveSlot(7);
  EXPECT_EQ(body->GetSlot(7)->ChildCount(), 0u) << "also within the frame of the last AddSlot";
  // Leaving the slot is immediate, but destruction is checked only after a frame. Both attachments
  // are then gone for good and do not return to the spares.
  Frame();
  EXPECT_FALSE(first.IsAlive()) << "the pool destroys what is named \"w\"";
  EXPECT_FALSE(second.IsAlive());

  // Slot 42 was never registered: no slot is made for it and no spare is spent, as the count is 0
  // already after the two calls above.
  body->AddSlot(42, 2);
  EXPECT_EQ(body->GetSlot(42), nullptr);
  EXPECT_EQ(common->SpareCount(2), 0u);
}

TEST_F(VisualNodesTest, HeadFindsItsTipAndKeepsItUpright) {
  auto* head = Instance<VSnakeNodeHeadCS>("Pool/Head");
  ASSERT_NE(head, nullptr);
  Node& node = head->GetNode();
  ASSERT_NE(head->Renderer(), nullptr);
  EXPECT_EQ(&head->Renderer()->GetNode(), node.Find("node/sprite"));
  EXPECT_EQ(head->Renderer()->SortingOrder(), 10000);
  ASSERT_NE(head->TipCanvas(), nullptr);
  EXPECT_EQ(head->TipCanvas()->SortingOrder(), 10200);
  head->SetTipSortingOrder(10300);
  EXPECT_EQ(head->TipCanvas()->SortingOrder(), 10300);
  ASSERT_NE(head->Icon(), nullptr);
  EXPECT_FALSE(head->Icon()->GetNode().ActiveSelf());
  // Slots 1 to 3 come from the template's own child nodes without any RegSlot call. Id 4 is absent
  // here and belongs to the tail.
  EXPECT_EQ(head->GetSlot(1), node.Find("node/headSlot"));
  EXPECT_EQ(head->GetSlot(2), node.Find("node/oneSlot"));
  EXPECT_EQ(head->GetSlot(3), node.Find("node/towSlot"));
  EXPECT_EQ(head->GetSlot(4), nullptr);

  head->SetName("Ada");
  EXPECT_EQ(head->NameLabel()->GetText(), "Ada");

  node.SetEulerAngles({0, 0, 90});
  // The tip is turned back during the frame, not by SetEulerAngles itself. With the head at 90
  // degrees the tip needs a local angle of 270, since 90 + 270 = 360, which reads as 0 in world
  // space.
  Frame();
  EXPECT_NEAR(head->Tip()->EulerAngles().z, 0.0f, 1e-4);
  EXPECT_NEAR(head->Tip()->LocalEulerAngles().z, 270.0f, 1e-3);
}

TEST_F(VisualNodesTest, HeadIconsComeFromTheAtlasByName) {
  auto* head = Instance<VSnakeNodeHeadCS>("Pool/Head");
  ASSERT_NE(head, nullptr);
  UI::Image* icon = head->Icon();
  head->SetIconByID(12);
  EXPECT_TRUE(icon->GetNode().ActiveSelf());
  ASSERT_NE(icon->GetSprite(), nullptr);
  EXPECT_EQ(icon->GetSprite()->Name(), "12");
  // Same pointer, not just same name: the icon shows the very sprite that the static lookup
  // returns.
  EXPECT_EQ(icon->GetSprite(), VSnakeNodeHeadCS::GetSprite("12"));
  EXPECT_EQ(icon->GetSprite()->GetTexture(),
            ResManager::GetInstance()->LoadSprite("Atlas/Icons/12")->GetTexture())
      << "two atlas sprites are named 12: the first one wins";
  head->SetIconByID(-1);
  EXPECT_FALSE(icon->GetNode().ActiveSelf());
  head->SetIconByString("7");
  EXPECT_TRUE(icon->GetNode().ActiveSelf());
  head->SetIconByString("");
  EXPECT_FALSE(icon->GetNode().ActiveSelf());
  EXPECT_EQ(VSnakeNodeHeadCS::GetSprite("unknown"), nullptr);
}

TEST_F(VisualNodesTest, TailFindsItsSpriteAndSlot) {
  auto* tail = Instance<VSnakeNodeTailCS>("Pool/Tail");
  ASSERT_NE(tail, nullptr);
  ASSERT_NE(tail->Renderer(), nullptr);
  EXPECT_EQ(tail->Renderer()->SortingOrder(), 9);
  EXPECT_EQ(tail->GetSlot(4), tail->GetNode().Find("node/tailSlot"));
  EXPECT_EQ(tail->GetAnimator(), nullptr);
}

TEST_F(VisualNodesTest, TheDemoGamesTemplatesMakeWorkingVisualNodes) {
  // The resource path has to point at the demo's folder before the first Instance call, as the
  // names under "Snake/" are looked up there.
  AppPaths::SetBuiltinResourcesPath(COIL_DEMO_RESOURCES_DIR);
  auto* head = Instance<VSnakeNodeHeadCS>("Snake/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_NE(head->Renderer()->GetSprite(), nullptr);
  EXPECT_NE(head->GetSlot(3), nullptr);
  head->SetIconByID(2);
  ASSERT_NE(head->Icon()->GetSprite(), nullptr);
  EXPECT_EQ(head->Icon()->GetSprite()->Name(), "2");
  auto* body = Instance<VNodeCS>("Snake/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->Renderer()->GetSprite(), nullptr);
  auto* tail = Instance<VSnakeNodeTailCS>("Snake/Tail");
  ASSERT_NE(tail, nullptr);
  EXPECT_NE(tail->GetSlot(4), nullptr);
  EXPECT_TRUE(log.Errors().empty());
}

TEST(AtlasAssetTest, SpritesByNameFirstMatchWins) {
  Engine engine;
  auto* atlas = engine.CreateNode("atlas")->AddComponent<Components::AtlasAsset>();
  auto texture = std::make_shared<Texture>("t", 2, 2);
  // Both sprites share name and texture and differ only in their rectangles, so comparing pointers
  // is what tells which one was found. The duplicate still counts, giving 3, and the lookup is
  // case-sensitive.
  auto first = std::make_shared<Sprite>("a", texture, Rect{0, 0, 1, 1});
  auto second = std::make_shared<Sprite>("a", texture, Rect{1, 1, 1, 1});
  atlas->AddSprite(first);
  atlas->AddSprite(second);
  atlas->AddSprite(std::make_shared<Sprite>("b", texture, Rect{0, 0, 2, 2}));
  EXPECT_EQ(atlas->Count(), 3);
  EXPECT_EQ(atlas->GetSpriteByName("a"), first);
  EXPECT_EQ(atlas->GetSpriteByName("A"), nullptr);
  EXPECT_EQ(atlas->GetSpriteByName("c"), nullptr);
}

}  // namespace
}  // namespace coil::Snake::test
