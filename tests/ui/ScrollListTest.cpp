/*
 * Checks the scroll list's pool: how many items it holds for a given data length, and how its rows
 * are reused while scrolling. A scroll past the first row moves that row behind the last one and
 * rebinds it, and scrolling back does the reverse, one row for each scroll event. RealIndex
 * follows the index at the pool's end, and items beyond the data are hidden. The tests drive this
 * through the rig's SetData and ScrollTo, then read indices, positions and counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollListFixture.h"

namespace coil {
namespace {

using Rig = test::ScrollListRig;

TEST(ScrollListPool, SizeFollowsTheData) {
  struct Case {
    int data;
    int viewRowOrCol;  // after the data arrived
    std::size_t pool;
    std::vector<bool> active;
  };
  // Two columns, mViewRowOrCol 2 at first.
  const Case cases[] = {
      {20, 2, 6, {true, true, true, true, true, true}},
      {3, 2, 6, {true, true, true, false, false, false}},
      {2, 1, 4, {true, true, false, false}},
      {0, -1, 0, {}},
  };
  for (const Case& c : cases) {
    Rig rig(Rig::Options{});
    rig.SetData(c.data);
    EXPECT_EQ(rig.list->ViewRowOrCol(), c.viewRowOrCol) << c.data << " items";
    ASSERT_EQ(rig.content->ChildCount(), c.pool) << c.data << " items";
    std::vector<bool> active;
    for (std::size_t i = 0; i < c.pool; ++i) active.push_back(rig.content->Child(i)->ActiveSelf());
    EXPECT_EQ(active, c.active) << c.data << " items";
    if (c.pool > 0) {
      EXPECT_EQ(rig.content->Child(c.pool - 1)->Name(), "List_Item" + std::to_string(c.pool - 1));
    }
  }
}

TEST(ScrollListPool, AnEmptyListKeepsThePoolEmptyUnderTheDefaultFloor) {
  Rig rig(Rig::Options{});
  rig.SetData(0);
  // The empty list left a view count of -1, and ten new items do not raise it under the default
  // floor, so the pool stays at (-1 + 1) * 2 = 0.
  rig.SetData(10);
  EXPECT_EQ(rig.content->ChildCount(), 0u);
  // A floor above the shrunk row count makes the next list rebuild for its own length.
  rig.list->SetDefaultViewRowOrCol(2);
  rig.SetData(10);
  // Rebuilt for ten items: the count is 10 - 1 = 9 and the pool (9 + 1) * 2 = 20.
  EXPECT_EQ(rig.list->ViewRowOrCol(), 9);
  EXPECT_EQ(rig.content->ChildCount(), 20u);
}

TEST(ScrollListPool, ShortDataNeverMovesARowForward) {
  Rig rig(Rig::Options{});
  rig.SetData(3);
  rig.ScrollTo(400);
  // RealIndex starts at the pool's last position, 5, even though only three items have data. It is
  // already past the data end, so no row may move forward.
  EXPECT_EQ(rig.list->RealIndex(), 5);
  EXPECT_EQ(rig.list->RowMoves(), 0u);
}

// Two columns, cells 100 high, spacing 10: rows at 0, -110, -220.
TEST(ScrollListRecycling, ForwardMovesTheFirstRowBelowTheLastOnceItLeftTheView) {
  // The first row counts as gone at its cell height of 100, not at the row pitch of 110, so 99 and
  // 100 lie on either side of the limit.
  for (const float offset : {99.0f, 100.0f}) {
    Rig rig(Rig::Options{});
    rig.SetData(20);
    EXPECT_EQ(rig.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(rig.ItemY(0), 0.0f);
    EXPECT_EQ(rig.ItemY(2), -110.0f);
    EXPECT_EQ(rig.ItemY(4), -220.0f);
    EXPECT_EQ(rig.list->RealIndex(), 5);
    const float contentHeight = rig.list->ContentSize().y;

    rig.ScrollTo(offset);
    if (offset < 100.0f) {
      EXPECT_EQ(rig.list->RealIndex(), 5) << "a move of 99 changes nothing";
      EXPECT_EQ(rig.list->RowMoves(), 0u);
      continue;
    }
    EXPECT_EQ(rig.Indices(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // The moved row lands one pitch below the old last row: -220 - 110 = -330.
    EXPECT_EQ(rig.ItemY(4), -330.0f);
    EXPECT_EQ(rig.ItemY(5), -330.0f);
    EXPECT_EQ(rig.ItemX(4), 0.0f);
    EXPECT_EQ(rig.ItemX(5), 110.0f);
    EXPECT_EQ(rig.list->RealIndex(), 7);
    // The content grows by one pitch for the row that was added below.
    EXPECT_EQ(rig.list->ContentSize().y, contentHeight + 110.0f);
    EXPECT_EQ(rig.contentRect->Height(), contentHeight + 110.0f) << "the driver applies the size";
  }
}

TEST(ScrollListRecycling, BackwardMovesTheLastRowAboveTheFirst) {
  Rig rig(Rig::Options{});
  rig.SetData(20);
  // The offset advances one row at a time because an event moves only one row; a single jump to
  // 550 would leave the pool behind.
  for (int row = 1; row <= 5; ++row) rig.ScrollTo(110.0f * static_cast<float>(row));
  EXPECT_EQ(rig.Indices(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
  ASSERT_EQ(rig.list->RealIndex(), 15);

  rig.ScrollTo(440);
  EXPECT_EQ(rig.Indices(), (std::vector<int>{8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(rig.list->RealIndex(), 13);
  // The last row, 14 and 15, became 8 and 9 and now sits one pitch above the old first row at
  // -550.
  EXPECT_EQ(rig.ItemY(0), -440.0f);
  EXPECT_EQ(rig.ItemX(0), 0.0f);
  EXPECT_EQ(rig.ItemX(1), 110.0f);
}

TEST(ScrollListRecycling, PastTheDataEndRowsHideAndComeBackOnTheWayBack) {
  Rig rig(Rig::Options{});
  rig.SetData(7);  // rows 0..3; the fourth row has one item
  rig.ScrollTo(110);
  // The item past the data end is hidden, not bound.
  const std::vector<int> shown = rig.Indices();
  // Sibling 5 would show index 7, which seven items do not have, so its index is left out of the
  // comparison.
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 5), (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_TRUE(rig.list->PooledAt(4)->GetNode().ActiveSelf());
  EXPECT_FALSE(rig.list->PooledAt(5)->GetNode().ActiveSelf());
  rig.ScrollTo(0);
  EXPECT_EQ(rig.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(rig.list->PooledAt(i)->GetNode().ActiveSelf()) << i;
}

TEST(ScrollListRecycling, HorizontalListRecyclesColumns) {
  Rig::Options options;
  options.vertical = false;
  Rig rig(options);
  rig.SetData(20);
  // In a horizontal list a pair of items fills a column, so sibling 2 opens the second column.
  EXPECT_EQ(rig.ItemX(2), 110.0f);
  rig.ScrollTo(100, false);
  EXPECT_EQ(rig.Indices(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(rig.ItemX(4), 330.0f);
  rig.ScrollTo(0, false);
  EXPECT_EQ(rig.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(rig.list->RealIndex(), 5);
}

// A rebuilt pool registers no second scroll listener: one scroll event still
// moves one row, however often the pool was rebuilt.
TEST(ScrollListRecycling, OneScrollEventMovesOneRowAfterRebuilds) {
  Rig rig(Rig::Options{});
  rig.SetData(40);
  for (int i = 0; i < 3; ++i) {
    rig.list->SetViewRowOrCol(2);
    rig.SetData(40);
  }
  EXPECT_EQ(rig.scroll->OnValueChanged().ListenerCount(), 1u);
  // Three rows out of view at once; the view raises its event once this frame.
  rig.contentRect->SetAnchoredPosition({0.0f, 330.0f});
  rig.engine.RunFrame(Rig::kFrameSeconds);
  EXPECT_EQ(rig.list->RowMoves(), 1u);
  // One row of two items: 5 + 2 = 7, although the offset passed three rows.
  EXPECT_EQ(rig.list->RealIndex(), 7);
}

TEST(ScrollListRecycling, ScrollingCreatesAndDestroysNoNode) {
  Rig rig(Rig::Options{});
  rig.SetData(200);
  const std::size_t nodes = rig.engine.NodeCount();
  for (int row = 1; row <= 60; ++row) rig.ScrollTo(110.0f * static_cast<float>(row));
  // The way back starts at the offset already reached, which moves nothing, so the total is 60
  // forward and 60 back.
  for (int row = 60; row >= 0; --row) rig.ScrollTo(110.0f * static_cast<float>(row));
  EXPECT_EQ(rig.engine.NodeCount(), nodes);
  EXPECT_EQ(rig.list->RowMoves(), 120u);
  EXPECT_EQ(rig.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace coil
