/*
 * Exercises the ring buffer that holds a snake's nodes, newest at the head and oldest at the tail.
 * Each case builds its own queue, and many fill it through Fill, so that a position read back
 * identifies the write it came from. The early cases check slot arithmetic: full, empty,
 * wrap-around and key slots. The later ones check the visual layer, which samples nodes at a step
 * scaled by body size, the distances cached from that sampling, and the refused step values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "match/NodeQueue.h"

namespace coil::Snake {
namespace {

// Node i lies at (i, 0) with angle i, so a read shows which write it was.
void Fill(NodeQueue& queue, int count, int first = 1) {
  for (int i = first; i < first + count; ++i) queue.Enqueue(Vector2(static_cast<float>(i), 0.0f), static_cast<float>(i), false);
}

TEST(NodeQueue, RingHoldsOneLessThanItsSlots) {
  for (const int k : {1, 2, 4}) {
    SCOPED_TRACE(k);
    NodeQueue queue(2048, k);
    EXPECT_EQ(queue.MaxSize(), k * 2049);
    EXPECT_TRUE(queue.IsEmpty());
    // One slot stays unused, so equal head and tail indices can only mean empty: k = 2 gives 4098
    // slots and room for 4097 nodes.
    Fill(queue, queue.MaxSize() - 1);
    EXPECT_TRUE(queue.IsFull());
    EXPECT_EQ(queue.GetCount(), queue.MaxSize() - 1);
    const int head = queue.Head();
    // Both writes meet a full ring and must be dropped. Overwriting would lose the oldest node and
    // move the head index.
    queue.Enqueue(Vector2(-5.0f, -5.0f), 0.0f, false);
    queue.EnqueueTail();
    EXPECT_EQ(queue.Head(), head);
    EXPECT_EQ(queue.GetCount(), queue.MaxSize() - 1);
    EXPECT_EQ(queue.GetHead().pos.x, static_cast<float>(queue.MaxSize() - 1));
  }
}

TEST(NodeQueue, ReadsCountFromTheNewestNode) {
  NodeQueue queue(2048, 2);
  Fill(queue, 5);
  queue.Dequeue();
  queue.Dequeue();
  EXPECT_EQ(queue.GetCount(), 3);
  EXPECT_EQ(queue.GetHead().pos.x, 5.0f);
  EXPECT_EQ(queue.GetTail().pos.x, 3.0f);
  EXPECT_EQ(queue.GetCell(0).pos.x, 5.0f);
  EXPECT_EQ(queue.GetCell(2).pos.x, 3.0f);
  EXPECT_EQ(queue.GetCell(2).angle, 3.0f);
}

TEST(NodeQueue, WrapsAroundTheRing) {
  // 2 x (2 + 1) = 6 slots.
  NodeQueue queue(2, 2);
  Fill(queue, 4);
  for (int i = 0; i < 3; ++i) queue.Dequeue();
  Fill(queue, 4, 5);
  // Head is the next slot to write and tail the oldest held slot. Values 5 to 8 went to slots 4,
  // 5, 0 and 1, so head is 2, and value 4 in slot 3 is the tail.
  EXPECT_EQ(queue.Head(), 2);
  EXPECT_EQ(queue.Tail(), 3);
  EXPECT_EQ(queue.GetCount(), 5);
  EXPECT_TRUE(queue.IsFull());
  for (int v = 0; v < 5; ++v) EXPECT_EQ(queue.GetCell(v).pos.x, static_cast<float>(8 - v)) << v;
  EXPECT_EQ(queue.GetTail().pos.x, 4.0f);
  // Seven removals on five nodes: the two extra ones must not push the tail past the head.
  for (int i = 0; i < 7; ++i) queue.Dequeue();
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(queue.Tail(), queue.Head());
}

TEST(NodeQueue, KeyStepNodesCountBackFromTheNewestKeySlot) {
  struct Case {
    int head;
    int vIndex;
    int slot;
  };
  NodeQueue probe(2048, 4);
  // 8196 slots put the last key slot at 8192. Head 2 has its newest key node in slot 0, so one
  // step further back wraps to 8192, although nothing was written there.
  const int last = probe.MaxSize() - 4;
  for (const Case c : {Case{9, 0, 8}, Case{9, 1, 4}, Case{9, 2, 0}, Case{2, 0, 0}, Case{2, 1, last}, Case{2, 2, last - 4}}) {
    SCOPED_TRACE(testing::Message() << "head " << c.head << " vIndex " << c.vIndex);
    NodeQueue queue(2048, 4);
    Fill(queue, c.head);
    int slot = -1;
    const SnakeNode& node = queue.GetKeyStepNode(c.vIndex, slot);
    EXPECT_EQ(slot, c.slot);
    EXPECT_EQ(&node, &queue.Slot(c.slot));
  }
}

TEST(NodeQueue, KeyNodeCounts) {
  NodeQueue queue(2048, 4);
  Fill(queue, 9);
  // Whole steps in the node count, 9 / 4 = 2, which can be one less than the key slots actually
  // held.
  EXPECT_EQ(queue.GetKeyStepCount(), 2);
  // Slots 0, 4 and 8 are held.
  EXPECT_EQ(queue.HeldKeyNodeCount(), 3);
  queue.Dequeue();
  EXPECT_EQ(queue.HeldKeyNodeCount(), 2);
  NodeQueue empty(2048, 4);
  EXPECT_EQ(empty.HeldKeyNodeCount(), 0);
}

TEST(NodeQueue, BodyOffsetsScaleWithSize) {
  NodeQueue queue(2048, 2);
  queue.SetVKeyStep(2);
  Fill(queue, 20);
  // 3 x 2 x 1.5 = 9 nodes back from the newest.
  EXPECT_EQ(queue.GetBody(3, 1.5f).pos.x, 20.0f - 9.0f);
  EXPECT_EQ(queue.GetBody(0, 1.5f).pos.x, 20.0f);
  // Truncated toward zero: 1 x 2 x 1.2 = 2.4 -> 2.
  EXPECT_EQ(queue.GetBody(1, 1.2f).pos.x, 18.0f);
}

TEST(NodeQueue, VisualCounts) {
  struct Case {
    int count;
    int vKeyStep;
    float scale;
    int expected;
  };
  // The count is rounded up: 61 / 3 gives 21. A scale of zero or below yields 0 instead of a
  // division by it.
  for (const Case c : {Case{60, 3, 1.0f, 20}, Case{60, 3, 2.0f, 10}, Case{61, 3, 1.0f, 21}, Case{1, 3, 1.0f, 1},
                       Case{0, 3, 1.0f, 0}, Case{10, 3, 0.0f, 0}, Case{10, 3, -1.0f, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " nodes, step " << c.vKeyStep << ", scale " << c.scale);
    NodeQueue queue(2048, 1);
    queue.SetVKeyStep(c.vKeyStep);
    Fill(queue, c.count);
    EXPECT_EQ(queue.GetVNodeCount(c.scale), c.expected);
  }
}

TEST(NodeQueue, TailGrowsOnTheOldestNode) {
  NodeQueue queue(2048, 2);
  queue.Enqueue(Vector2(3.0f, 4.0f), 45.0f, false);
  queue.EnqueueTail();
  EXPECT_EQ(queue.GetCount(), 2);
  EXPECT_EQ(queue.GetTail().pos, Vector2(3.0f, 4.0f));
  EXPECT_EQ(queue.GetTail().angle, 45.0f);
  EXPECT_EQ(queue.GetHead().pos, Vector2(3.0f, 4.0f));
  // A last argument of true adds the node at the tail, so the newest node stays where it was.
  queue.Enqueue(Vector2(9.0f, 9.0f), 1.0f, true);
  EXPECT_EQ(queue.GetCount(), 3);
  EXPECT_EQ(queue.GetTail().pos, Vector2(9.0f, 9.0f));
}

TEST(NodeQueue, VisualSpacingIsMeasuredOnce) {
  NodeQueue queue(2048, 1);
  queue.SetVKeyStep(3);
  queue.Enqueue(Vector2(0.0f, 0.0f), 0.0f, false);
  // One node gives no spacing yet, and none is kept.
  EXPECT_EQ(queue.VNodeDistance(), 0.0f);
  queue.Enqueue(Vector2(0.0f, 0.5f), 0.0f, false);
  EXPECT_FLOAT_EQ(queue.VNodeDistance(), 1.5f);
  queue.Enqueue(Vector2(0.0f, 2.5f), 0.0f, false);
  // The wider gap, the new step and the reset must all leave the first measurement, 0.5 x 3, in
  // place.
  queue.SetVKeyStep(1);
  queue.Reset();
  EXPECT_FLOAT_EQ(queue.VNodeDistance(), 1.5f);
}

TEST(NodeQueue, HalfLengthIsCachedPerVisualCount) {
  NodeQueue queue(2048, 1);
  queue.SetVKeyStep(3);
  for (int i = 0; i < 30; ++i) queue.Enqueue(Vector2(0.0f, 0.5f * static_cast<float>(i)), 0.0f, false);
  // v = 10, R = ceil(1.5 x 10 x 0.5) = 8.
  EXPECT_EQ(queue.R(), 8.0f);
  EXPECT_EQ(queue.R2(), 64.0f);
  // 29 nodes still round up to 10 visual nodes, so the cached length stays valid.
  queue.Dequeue();
  EXPECT_EQ(queue.R(), 8.0f);
  for (int i = 0; i < 3; ++i) queue.Dequeue();
  // 26 nodes: v = 9, ceil(6.75) = 7.
  EXPECT_EQ(queue.R(), 7.0f);
  EXPECT_EQ(queue.R2(), 49.0f);
  // The middle visual node of an unscaled body: 9 / 2 = 4 -> 12 nodes back.
  EXPECT_EQ(queue.VCenterPos(), queue.GetCell(12).pos);
}

TEST(NodeQueue, RefusesSteps) {
  EXPECT_THROW(NodeQueue(2048, 0), std::invalid_argument);
  EXPECT_THROW(NodeQueue(-2, 1), std::invalid_argument);
  // 4 x (2^30 + 1) slots exceed a 32-bit int, while -2 above would give 1 x (-2 + 1) = -1 slot.
  EXPECT_THROW(NodeQueue(1 << 30, 4), std::invalid_argument);
  NodeQueue queue(2048, 2);
  EXPECT_THROW(queue.SetVKeyStep(0), std::invalid_argument);
  EXPECT_EQ(queue.VKeyStep(), 2);
}

}  // namespace
}  // namespace coil::Snake
