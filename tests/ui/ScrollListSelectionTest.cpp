/*
 * Checks how the scroll list selects an index and how it travels to one. The first fixture records
 * what OnChange raises and compares it with the selected state of the pooled items, which are
 * fewer than the data and take on other indices as the list scrolls. The second uses one column of
 * round sizes, so offsets, row moves and bar values can be worked out by hand. In both, a request
 * made before SetData is kept and applied when the data arrives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScrollListFixture.h"
#include "events/Listener.h"

namespace coil {
namespace {

using Rig = test::ScrollListRig;

class ScrollListSelection : public ::testing::Test {
protected:
  ScrollListSelection() {
    rig.list->OnChange.On(Listener<int>([this](int index) { changes.push_back(index); }));
  }
  // Which pooled items show selected, in sibling order.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (std::size_t i = 0; i < rig.list->PooledCount(); ++i) {
      shown.push_back(rig.list->PooledAt(i)->GetComponent<Components::ScrollList::Item>()->IsSelected());
    }
    return shown;
  }

  Rig rig{Rig::Options{}};
  std::vector<int> changes;
};

TEST_F(ScrollListSelection, ARequestBeforeTheDataWaitsForTheInitialisation) {
  rig.list->SetSelectIndex(5);
  EXPECT_EQ(rig.list->SelectedIndex(), -1);
  EXPECT_TRUE(changes.empty());
  rig.SetData(20);
  EXPECT_EQ(rig.list->SelectedIndex(), 5);
  EXPECT_EQ(changes, std::vector<int>{5});
  // The pool starts on indices 0 to 5, so index 5 is the last sibling.
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, false, true}));
  // Still armed: a re-initialisation within three frame ends applies it again.
  EXPECT_TRUE(rig.list->IsSelectPending());
  rig.engine.RunFrames(3, Rig::kFrameSeconds);
  EXPECT_FALSE(rig.list->IsSelectPending());

  rig.list->SetSelectedIndex(5);
  EXPECT_EQ(changes, std::vector<int>{5}) << "the current index raises nothing";
}

// The selected look follows the data: an item that shows the selected index
// only because it was scrolled in is cleared when another index is selected.
TEST_F(ScrollListSelection, TheSelectedLookFollowsTheData) {
  rig.SetData(20);
  rig.list->SetSelectedIndex(9);
  EXPECT_EQ(Shown(), std::vector<bool>(6, false)) << "9 is not in the pool";
  // One step moves one row of two items: the pool goes from 0..5 to 2..7 and then to 4..9, which
  // brings 9 to sibling 5.
  rig.ScrollTo(110);
  rig.ScrollTo(220);
  ASSERT_EQ(rig.list->GetScrollItemByIndex(9), rig.list->PooledAt(5)->GetComponent<Components::ScrollList::Item>());
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, false, true}));

  rig.list->SetSelectedIndex(6);
  // The pool still starts at 4, so index 6 is sibling 6 - 4 = 2.
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false, false}));
  // Scrolling index 9 into view raised no change of its own; only the two selections did.
  EXPECT_EQ(changes, (std::vector<int>{9, 6}));
}

TEST_F(ScrollListSelection, ATapOnAnItemSelectsItsCurrentIndex) {
  rig.SetData(20);
  rig.ScrollTo(110);
  auto* item = rig.list->PooledAt(1)->GetComponent<Components::ScrollList::Item>();
  // After one row of two the pool starts at 2, so sibling 1 shows index 3. A selection by pool
  // position would give 1 instead.
  ASSERT_EQ(item->Index(), 3);
  item->toggle()->SetIsOn(true);
  EXPECT_EQ(rig.list->SelectedIndex(), 3);
  EXPECT_TRUE(item->IsSelected());
}

// One column, viewport 600 high, cells 100 high without spacing.
class ScrollListGoto : public ::testing::Test {
protected:
  static Rig::Options Column() {
    Rig::Options options;
    options.across = 1;
    options.spacing = {0.0f, 0.0f};
    options.viewport = {100.0f, 600.0f};
    options.scrollbar = true;
    return options;
  }
  ScrollListGoto() { rig.list->SetViewRowOrCol(7); }
  float Offset() const { return rig.contentRect->AnchoredPosition().y; }

  Rig rig{Column()};
};

TEST_F(ScrollListGoto, FurtherThanAViewWalksInTenthsOfTheView) {
  rig.SetData(30);
  // 30 rows of 100 make 3000, less the 600 in view.
  EXPECT_EQ(rig.list->MaxCanMoveSize(), 2400.0f);
  const std::uint64_t bindings = rig.list->Bindings();
  rig.list->StartGoToIndex(15);
  EXPECT_EQ(Offset(), 1500.0f);
  // 25 placements of 60: each moved the pool by one row where it lagged, so
  // the pool has followed all the way.
  EXPECT_EQ(rig.list->RowMoves(), 15u);
  // With one column a row move binds one item, so 15 moves cost 15 bindings.
  EXPECT_EQ(rig.list->Bindings() - bindings, 15u);
  EXPECT_EQ(rig.Indices().front(), 15);
  EXPECT_EQ(rig.ItemY(0), -1500.0f);
}

TEST_F(ScrollListGoto, WithinAViewPlacesOnce) {
  rig.SetData(30);
  rig.list->StartGoToIndex(4);
  EXPECT_EQ(Offset(), 400.0f);
  // The offset passes four rows, but a single scroll step moves a single row, so the pool lags
  // behind the offset here.
  EXPECT_EQ(rig.list->RowMoves(), 1u) << "one placement, one scroll step";
}

TEST_F(ScrollListGoto, StopsAtTheEndAndNeverMovesAShortList) {
  rig.SetData(30);
  rig.list->StartGoToIndex(29);
  // Row 29 starts at 2900, beyond the furthest offset of 2400, so the walk ends there.
  EXPECT_EQ(Offset(), 2400.0f);

  Rig shortRig{Column()};
  shortRig.SetData(4);
  // Four rows take 400 of the 600 in view, which leaves nothing to scroll.
  EXPECT_EQ(shortRig.list->MaxCanMoveSize(), 0.0f);
  shortRig.list->StartGoToIndex(3);
  EXPECT_EQ(shortRig.contentRect->AnchoredPosition().y, 0.0f);
  // A list that fits shows a full-size bar at 0.
  EXPECT_EQ(shortRig.bar->Size(), 1.0f);
  EXPECT_EQ(shortRig.bar->Value(), 0.0f);
}

TEST_F(ScrollListGoto, ARequestBeforeTheDataWaits) {
  rig.list->StartGoToIndex(15);
  EXPECT_TRUE(rig.list->IsGotoPending());
  rig.SetData(30);
  EXPECT_EQ(Offset(), 1500.0f);
}

TEST_F(ScrollListGoto, TheScrollBarShowsWhileTheValueChangesAndHidesAfter) {
  rig.SetData(30);
  Node& barNode = rig.bar->GetNode();
  EXPECT_EQ(rig.bar->Size(), 600.0f / 3000.0f);
  rig.engine.RunFrame(Rig::kFrameSeconds);
  EXPECT_FALSE(barNode.ActiveSelf()) << "no change since the last frame";

  // 600 of the 2400 that can be scrolled gives the bar value 0.25.
  rig.contentRect->SetAnchoredPosition({0.0f, 600.0f});
  rig.engine.RunFrame(Rig::kFrameSeconds);
  EXPECT_TRUE(barNode.ActiveSelf());
  EXPECT_FLOAT_EQ(rig.bar->Value(), 0.25f);
  rig.engine.RunFrame(Rig::kFrameSeconds);
  EXPECT_FALSE(barNode.ActiveSelf());
}

}  // namespace
}  // namespace coil
