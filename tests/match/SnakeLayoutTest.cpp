#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/Canvas.h"
#include "engine/SpriteRenderer.h"
#include "match/VNodeCS.h"
#include "match/VSnakeNodeHeadCS.h"

namespace coil::Snake::test {
namespace {

class SnakeLayout : public MatchFixture {
protected:
  // count nodes 0.5 apart along +x ending at (x, y), all distinct.
  static void Lay(SnakeCS& snake, float x, float y, int count) {
    // Counts down so that the node at (x, y) is added last and becomes the head.
    for (int i = count - 1; i >= 0; --i) snake.AddLogicNodeToHead(x - 0.5f * static_cast<float>(i), y, -90.0f);
  }
  static int Order(const Node& node) {
    const auto* vnode = node.GetComponent<VNodeCS>();
    // -1 stands for a node without a renderer, so a missing component fails the comparison instead
    // of crashing.
    return vnode != nullptr && vnode->Renderer() != nullptr ? vnode->Renderer()->SortingOrder() : -1;
  }
  static Vector2 At(const Handle<VNodeCS>& vnode) { return vnode.Get()->GetNode().Position().XY(); }
  // Segments placed this frame, in placing order over both lists.
  static std::vector<const VNodeCS*> Placed(const SnakeCS& snake) {
    // All of list 0 comes before list 1, so with two body templates this is not the order along
    // the body.
    std::vector<const VNodeCS*> placed;
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < snake.BodyReadIndex(k); ++i) placed.push_back(snake.BodyVNodes(k)[static_cast<std::size_t>(i)].Get());
    }
    return placed;
  }
};

TEST_F(SnakeLayout, SegmentsSitEveryVKeyStepTimesSizeNodes) {
  struct Case {
    const char* name;
    float size;
    bool tail;
    int segments;
    int tailSlot;
  };
  // 60 nodes at step 3 give 20 visual slots at size 1: the head takes slot 0 and the tail slot 19,
  // which leaves 18 segments, or 19 without a tail. Size 2 doubles the spacing, leaving 10 slots,
  // 8 segments and the tail at slot 9.
  for (const Case c : {Case{"size 1 with tail", 1.0f, true, 18, 19}, Case{"size 1 without tail", 1.0f, false, 19, -1},
                       Case{"size 2 with tail", 2.0f, true, 8, 9}}) {
    SCOPED_TRACE(c.name);
    snakes->Clear();
    SnakeCS* snake = snakes->Add(1, {kHead, c.tail ? kTail : 0, kBodyA}, c.size, 1, 3, 1, 1);
    Lay(*snake, 60.0f, 50.0f, 60);
    EXPECT_EQ(snake->GetVNodeCount(), c.size == 1.0f ? 20 : 10);
    snakes->OnUpdate();
    EXPECT_EQ(snake->VHead.Get()->Position(), Vector3(60.0f, 50.0f, 0.0f));
    // The nodes were laid with -90 degrees, which reads back as 270.
    EXPECT_FLOAT_EQ(snake->VHead.Get()->LocalEulerAngles().z, 270.0f);
    ASSERT_EQ(snake->BodyReadIndex(0), c.segments);
    for (int i = 1; i <= c.segments; ++i) {
      // Segment i sits 3 x size x i nodes back from the head.
      const float expected = 60.0f - 0.5f * 3.0f * c.size * static_cast<float>(i);
      EXPECT_FLOAT_EQ(At(snake->BodyVNodes(0)[static_cast<std::size_t>(i - 1)]).x, expected) << i;
    }
    if (c.tail) {
      EXPECT_FLOAT_EQ(snake->VTail.Get()->Position().x, 60.0f - 0.5f * 3.0f * c.size * static_cast<float>(c.tailSlot));
    }
  }
}

TEST_F(SnakeLayout, ASnakeLaidOnOneSpotShowsHeadAndTail) {
  SnakeCS* snake = AddSnake(1);
  // Thirty nodes share one position, so every segment would repeat a spot and none is placed. Head
  // and tail are placed regardless.
  snake->AddLogicNodeToHeads(40.0f, 45.0f, 0.0f, 30);
  snakes->OnUpdate();
  EXPECT_EQ(snake->BodyReadIndex(0), 0);
  EXPECT_EQ(snake->VHead.Get()->Position(), Vector3(40.0f, 45.0f, 0.0f));
  EXPECT_EQ(snake->VTail.Get()->Position(), Vector3(40.0f, 45.0f, 0.0f));
  // Once it moves, the moved part shows.
  for (int i = 1; i <= 4; ++i) snake->MoveTo(40.0f + static_cast<float>(i), 45.0f, 1.0f, 0.0f);
  snakes->OnUpdate();
  // The head is at x 44 and segments show at 43, 42, 41 and 40. The older nodes, all still at x
  // 40, add nothing.
  EXPECT_EQ(snake->BodyReadIndex(0), 4);
}

TEST_F(SnakeLayout, BodyTemplatesAlternateFromTheHead) {
  struct Case {
    std::vector<int> skin;
    std::string names;
  };
  // Eight nodes at step 1 leave six segments between head and tail. The first behind the head
  // takes the first body template, the next one the second, and so on; a single body template
  // fills all six.
  for (const Case& c : {Case{{kHead, kTail, kBodyA, kBodyB}, "343434"}, Case{{kHead, kTail, kBodyA}, "333333"}}) {
    snakes->Clear();
    SnakeCS* snake = snakes->Add(1, c.skin, 1.0f, 1, 1, 1, 1);
    Lay(*snake, 60.0f, 50.0f, 8);
    snakes->OnUpdate();
    // Segments in placing order, by their position along the body.
    std::string names(6, '?');
    for (const VNodeCS* segment : Placed(*snake)) {
      // The slot is recovered from the position, because the two lists hold alternating segments.
      // Rounding absorbs float error: x 58.5 gives (60 - 58.5) / 0.5 = 3.
      const int slot = static_cast<int>(std::lround((60.0f - segment->GetNode().Position().x) / 0.5f));
      ASSERT_TRUE(slot >= 1 && slot <= 6) << slot;
      // Pooled instances are named after their template id, so the first character tells the
      // templates apart.
      names[static_cast<std::size_t>(slot - 1)] = segment->GetNode().Name()[0];
    }
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(SnakeLayout, ASkinWithFewerBodyTemplatesHidesTheOtherList) {
  SnakeCS* snake = snakes->Add(1, {kHead, kTail, kBodyA, kBodyB}, 1.0f, 1, 1, 1, 1);
  Lay(*snake, 60.0f, 50.0f, 8);
  snakes->OnUpdate();
  ASSERT_EQ(snake->BodyReadIndex(1), 3);
  // Adding id 1 again changes the skin of the existing snake and keeps its nodes. The six segments
  // then all come from list 0, and the three left in list 1 must disappear.
  snakes->Add(1, {kHead, kTail, kBodyA}, 1.0f, 1, 1, 1, 1);
  snakes->OnUpdate();
  EXPECT_EQ(snake->BodyReadIndex(0), 6);
  EXPECT_EQ(snake->BodyReadIndex(1), 0);
  for (const auto& segment : snake->BodyVNodes(1)) EXPECT_EQ(segment.Get()->GetNode().LocalScale(), Vector3::Zero());
}

TEST_F(SnakeLayout, BoostMarksFollowThePhase) {
  SnakeCS* snake = AddSnake(1, 1.0f, 1, 3);
  Lay(*snake, 60.0f, 50.0f, 60);
  snake->SetFlash(true);
  snake->SetFlashNodeIndex(2);
  // The frame index is even: the phase steps to 3.
  game->frameIndex = 4;
  snakes->OnUpdate();
  EXPECT_EQ(snake->FlashNodeIndex(), 3);
  EXPECT_EQ(snake->CurAnimName(), "run");
  // Segments 3 and 11 and the tail at slot 19.
  ASSERT_EQ(snake->FlashReadIndex(), 3);
  const std::vector<float> expected = {60.0f - 1.5f * 3, 60.0f - 1.5f * 11, 60.0f - 1.5f * 19};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(At(snake->FlashVNodes()[i]).x, expected[i]) << i;
  const int firstMark = Order(snake->FlashVNodes()[0].Get()->GetNode());
  // Marks sort above every body part, whose orders start at 10000 and count down.
  EXPECT_EQ(firstMark, 10900);
  // An odd frame index holds the phase.
  game->frameIndex = 5;
  snakes->OnUpdate();
  EXPECT_EQ(snake->FlashNodeIndex(), 3);
  // Phase 0 marks the head; unused marks are hidden by scale.
  game->frameIndex = 6;
  // Phase 7 steps to 8 and wraps to 0, which selects slots 0, 8 and 16, again three marks.
  snake->SetFlashNodeIndex(7);
  snakes->OnUpdate();
  EXPECT_EQ(snake->FlashNodeIndex(), 0);
  EXPECT_FLOAT_EQ(At(snake->FlashVNodes()[0]).x, 60.0f);
  EXPECT_EQ(snake->FlashReadIndex(), 3);
  snake->SetFlash(false);
  snakes->OnUpdate();
  EXPECT_EQ(snake->FlashReadIndex(), 0);
  // Switching the boost off keeps the mark nodes for reuse and only scales them to zero.
  EXPECT_EQ(snake->FlashVNodes()[0].Get()->GetNode().LocalScale(), Vector3::Zero());
  EXPECT_EQ(snake->CurAnimName(), "walk");
}

TEST_F(SnakeLayout, OffScreenSnakesAreHiddenAndShownAgain) {
  SnakeCS* snake = AddSnake(1);
  // The body spans x 170.5 to 180, wholly beyond 110.
  Lay(*snake, 180.0f, 50.0f, 20);
  // The view spans x 20 ... 80; a snake wholly outside twice the view (x -10 ... 110) goes.
  snakes->OnUpdate();
  EXPECT_TRUE(snake->IsHidden());
  EXPECT_FALSE(snake->parentGO.Get()->ActiveSelf());
  // The view moves to x 120 ... 180, so the snake is within range again and its parent node is
  // switched back on.
  LookAt(150.0f, 50.0f);
  snakes->OnUpdate();
  EXPECT_FALSE(snake->IsHidden());
  EXPECT_TRUE(snake->parentGO.Get()->ActiveSelf());
  EXPECT_EQ(snake->VHead.Get()->Position(), Vector3(180.0f, 50.0f, 0.0f));
  // Without culling everything is laid out wherever it is.
  LookAt(-500.0f, 50.0f);
  // The switch is a static member, so it acts on the whole class and not on one snake.
  SnakeCS::IsCutSnake = false;
  snakes->OnUpdate();
  EXPECT_FALSE(snake->IsHidden());
  EXPECT_EQ(snake->BodyReadIndex(0), 18);
}

TEST_F(SnakeLayout, SegmentsOutsideTheViewAreSkipped) {
  SnakeCS* snake = AddSnake(1);
  // Head at x 88 back to x 78.5: the view plus one unit ends at x 81.
  Lay(*snake, 88.0f, 50.0f, 20);
  snakes->OnUpdate();
  std::vector<float> xs;
  for (const VNodeCS* segment : Placed(*snake)) xs.push_back(segment->GetNode().Position().x);
  // The 18 segments run from x 87.5 down to 79, and the five up to x 81 remain, the edge value
  // included. Multiples of 0.5 are exact in a float, so plain equality works.
  EXPECT_EQ(xs, (std::vector<float>{81.0f, 80.5f, 80.0f, 79.5f, 79.0f}));
  // The head and the tail are laid out anyway.
  EXPECT_EQ(snake->VHead.Get()->Position().x, 88.0f);
  EXPECT_EQ(snake->VTail.Get()->Position().x, 78.5f);
}

// A long body that winds in and out of the view: the segments placed are
// exactly those the plain rule gives (every visual slot in the view plus one
// unit, up to the first one that lies on the slot before it), however much
// of the body the layout skips, also where the ring has wrapped, where the
// body grew at its tail and where it paused on one spot off screen.
TEST_F(SnakeLayout, LongWindingBodiesPlaceExactlyTheSegmentsInView) {
  struct Case {
    const char* name;
    float size;
    int vKeyStep;
    int wrapMoves;    // moves after the ring is full
    int tailGrowth;   // nodes added on the tail spot at the end
    int pauseAt;      // laid node after which the head stays put for 6 nodes (-1: never)
  };
  const Case cases[] = {
      {"size 1, step 3", 1.0f, 3, 0, 0, -1},
      // The head has just entered a block that still holds the 61 oldest
      // nodes (the first move on the full ring only drops its tail): the
      // newer of them right of the view, the older in it.
      {"size 1.5, step 3, wrapped", 1.5f, 3, 195, 0, -1},
      {"size 2, step 1, grown at the tail", 2.0f, 1, 300, 40, -1},
      // The pause lies left of the view, with in-view rows older than it.
      {"size 1, step 2, paused off screen", 1.0f, 2, 0, 0, 742},
      {"size 1.005, step 1 (not skipped)", 1.005f, 1, 100, 0, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    snakes->Clear();
    SnakeCS* snake = snakes->Add(1, {kHead, kTail, kBodyA}, c.size, 1, c.vKeyStep, 1, 1);
    // Rows 5 units apart from y 60 down, each swept along x from -40 to 140
    // and back, so that every row leaves the view on both sides.
    int laid = 0;
    auto next = [&](int n) {
      const int row = n / 361, along = n % 361;
      const float x = row % 2 == 0 ? -40.0f + 0.5f * static_cast<float>(along) : 140.0f - 0.5f * static_cast<float>(along);
      return Vector2(x, 60.0f - 5.0f * static_cast<float>(row));
    };
    while (!snake->LogicNodes().IsFull()) {
      const Vector2 p = next(laid++);
      snake->AddLogicNodeToHead(p.x, p.y, 0.0f);
      if (laid == c.pauseAt) snake->AddLogicNodeToHeads(p.x, p.y, 0.0f, 6);
    }
    for (int i = 0; i < c.wrapMoves; ++i) {
      const Vector2 p = next(laid++);
      snake->MoveTo(p.x, p.y, 1.0f, 0.0f);
    }
    snake->RemoveLogicNode(c.tailGrowth);
    snake->AddLogicNodeToTail(c.tailGrowth);
    LookAt(50.0f, 50.0f);
    snakes->OnUpdate();
    ASSERT_FALSE(snake->IsHidden());

    const NodeQueue& nodes = snake->LogicNodes();
    const int m = snake->GetVNodeCount();
    std::vector<Vector2> expected;
    Vector2 prev = nodes.GetHead().pos;
    for (int i = 1; i <= m - 2; ++i) {
      const Vector2 p = nodes.GetBody(i, c.size).pos;
      if (p == prev) break;
      if (p.x >= 19.0f && p.x <= 81.0f && p.y >= 32.0f && p.y <= 68.0f) expected.push_back(p);
      prev = p;
    }
    std::vector<Vector2> placed;
    for (const VNodeCS* segment : Placed(*snake)) placed.push_back(segment->GetNode().Position().XY());
    ASSERT_EQ(placed.size(), expected.size());
    EXPECT_GT(placed.size(), 10u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_TRUE(Vector2::Approximately(placed[i], expected[i], 1e-4f)) << i;
    }
  }
}

TEST_F(SnakeLayout, CoverSpansTheWholeBody) {
  SnakeCS* snake = AddSnake(1, 2.0f);
  // 20 nodes along x, then 10 up along y: head (65, 55), tail slot 9 (18 nodes back).
  for (int i = 0; i < 20; ++i) snake->AddLogicNodeToHead(55.0f + 0.5f * static_cast<float>(i), 50.0f, -90.0f);
  for (int i = 1; i <= 10; ++i) snake->AddLogicNodeToHead(64.5f, 50.0f + 0.5f * static_cast<float>(i), 0.0f);
  // Status 0 switches the cover on, and status 1 below switches it off at once, without another
  // update.
  snake->SetStatus(0);
  snakes->OnUpdate();
  Node* cover = snake->VPCover.Get();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->ActiveSelf());
  // The box runs from the tail (x 57.5 ... ) to the head (64.5, 55).
  const Vector2 tail = snake->VTail.Get()->Position().XY();
  const Vector2 head(64.5f, 55.0f);
  // The cover is centred on the box spanned by tail and head. The body's bend lies inside that
  // box, so the two ends are enough here.
  const Vector2 centre = (Vector2::Min(tail, head) + Vector2::Max(tail, head)) / 2.0f;
  EXPECT_TRUE(Vector2::Approximately(cover->Position().XY(), centre, 1e-4f));
  const float d = Vector2::Distance(Vector2::Min(tail, head), Vector2::Max(tail, head));
  // The scale is half the box diagonal plus a margin, which is 4 for this snake of size 2.
  EXPECT_NEAR(cover->LocalScale().x, d / 2.0f + 4.0f, 1e-4f);
  // Above the boost marks at 10900, so the cover sorts over body and marks alike.
  EXPECT_EQ(Order(*cover), 10950);
  snake->SetStatus(1);
  EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(SnakeLayout, ThreeSnakesDrawFromTheSameCountersEveryFrame) {
  std::vector<SnakeCS*> three;
  for (int id = 1; id <= 3; ++id) {
    three.push_back(AddSnake(id));
    // Five slots: head, three segments, tail.
    Lay(*three.back(), 40.0f + 10.0f * static_cast<float>(id), 50.0f, 5);
  }
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    snakes->OnUpdate();
    // One counter runs through all snakes: each takes five orders, head first, then its segments,
    // then its tail. Three snakes use 10000 to 9986 and leave 9985. The second pass would fail if
    // the counter were not restarted every frame.
    int expected = 10000;
    for (SnakeCS* snake : three) {
      EXPECT_EQ(Order(*snake->VHead.Get()), expected--);
      for (const VNodeCS* segment : Placed(*snake)) EXPECT_EQ(Order(segment->GetNode()), expected--);
      EXPECT_EQ(Order(*snake->VTail.Get()), expected--);
    }
    EXPECT_EQ(expected, 9985);
    EXPECT_EQ(snakes->zOrder, 9985);
    const auto* tip = three[2]->VHead.Get()->GetComponent<VSnakeNodeHeadCS>();
    ASSERT_NE(tip, nullptr);
    // Name tips use a range of their own, above bodies, marks and covers.
    EXPECT_EQ(tip->TipCanvas()->SortingOrder(), 10998);
  }
}

TEST_F(SnakeLayout, UnusedSegmentsAreHiddenThenGivenBack) {
  SnakeCS* snake = AddSnake(1);
  Lay(*snake, 60.0f, 50.0f, 12);
  snakes->OnUpdate();
  ASSERT_EQ(snake->BodyReadIndex(0), 10);
  // Six of the twelve nodes go, so six visual slots remain, of which four are segments. The other
  // six segment nodes stay with the snake, hidden.
  snake->RemoveLogicNode(6);
  snakes->OnUpdate();
  EXPECT_EQ(snake->BodyReadIndex(0), 4);
  const auto& segments = snake->BodyVNodes(0);
  ASSERT_EQ(segments.size(), 10u);
  for (std::size_t i = 4; i < segments.size(); ++i) EXPECT_EQ(segments[i].Get()->GetNode().LocalScale(), Vector3::Zero());
  PrefabCache* pool = PrefabCacheManager::GetInstance()->Get("Snake");
  const std::size_t spare = pool->SpareCount(kBodyA);
  // Hidden segments return to the pool only through this call; an update alone keeps them for
  // quick regrowth.
  snake->BackVNode();
  EXPECT_EQ(snake->BodyVNodes(0).size(), 4u);
  EXPECT_EQ(pool->SpareCount(kBodyA), spare + 6);
  // Growing again takes parked segments from the pool.
  Lay(*snake, 66.0f, 50.0f, 6);
  snakes->OnUpdate();
  EXPECT_EQ(snake->BodyReadIndex(0), 10);
  EXPECT_EQ(pool->SpareCount(kBodyA), spare);
}

TEST_F(SnakeLayout, DeadOrEmptySnakesKeepTheirNodes) {
  SnakeCS* empty = AddSnake(1);
  snakes->OnUpdate();
  EXPECT_EQ(empty->BodyReadIndex(0), 0);
  SnakeCS* snake = AddSnake(2);
  Lay(*snake, 60.0f, 50.0f, 8);
  snakes->OnUpdate();
  const Vector3 head = snake->VHead.Get()->Position();
  snake->Die();
  // The extra node would move a living snake's head to x 70. A dead snake is skipped by the
  // update, so its visible head must not follow.
  snake->AddLogicNodeToHead(70.0f, 50.0f, 0.0f);
  snakes->OnUpdate();
  EXPECT_EQ(snake->VHead.Get()->Position(), head);
}

}  // namespace
}  // namespace coil::Snake::test
