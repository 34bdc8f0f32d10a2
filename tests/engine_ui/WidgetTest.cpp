/*
 * Checks toggles that exclude each other in a group, and a grid that places child rectangles in
 * cells. The toggle tests click through simulated touches or call setters, then read the states
 * and the ordered log of change events. The grid tests set up a layout, run a frame so that the
 * cells are placed, and compare the resulting rectangles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace coil::test {
namespace {

class ToggleGroupTest : public UiFixture {
protected:
  ToggleGroupTest() {
    group = canvasNode->AddComponent<UI::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      UI::RectTransform* rect = MakeTarget("toggle" + std::to_string(i), -200.0f + 200.0f * i, 0, 100, 100);
      UI::Toggle* toggle = rect->GetNode().AddComponent<UI::Toggle>();
      toggle->SetGroup(group);
      // The extra -1 keeps toggle 0 readable, as -0 would equal 0: its turning on logs 0 and its
      // turning off logs -1.
      toggle->OnValueChanged().AddListener([this, i](bool on) { changes.push_back(on ? i : -1 - i); });
      toggles.push_back(toggle);
    }
  }
  void Click(int i) { Tap(Screen(-200.0f + 200.0f * i, 0)); }
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (const UI::Toggle* t : toggles) out.push_back(t->IsOn());
    return out;
  }

  UI::ToggleGroup* group = nullptr;
  std::vector<UI::Toggle*> toggles;
  // i when toggle i turned on, -1 - i when it turned off.
  std::vector<int> changes;
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOffFirst) {
  Click(0);
  Click(2);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(changes, (std::vector<int>{0, -1, 2}));
}

TEST_F(ToggleGroupTest, TheOneOnStaysOnUnlessSwitchingOffIsAllowed) {
  Click(1);
  Click(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  group->SetAllowSwitchOff(true);
  Click(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // The refused second click raises nothing, so the log holds just the first on and the final off.
  EXPECT_EQ(changes, (std::vector<int>{1, -2}));
}

TEST_F(ToggleGroupTest, QuietChangesAndLeavingTheGroup) {
  // false as the second argument keeps the listeners silent, but the group still acts: turning
  // toggle 1 on turns toggle 0 off.
  toggles[0]->SetIsOn(true, false);
  toggles[1]->SetIsOn(true, false);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));

  toggles[2]->SetGroup(nullptr);
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(group->ToggleCount(), 2u);

  // A destroyed toggle leaves the group; the group's end frees its toggles.
  toggles[1]->GetNode().DestroyNow();
  // toggles[1] now dangles, so States(), which visits all three, must not be called from here on.
  EXPECT_EQ(group->ToggleCount(), 1u);
  EXPECT_FALSE(group->AnyTogglesOn());
  group->DestroyNow();
  EXPECT_EQ(toggles[0]->Group(), nullptr);
  // Free of the group, this toggle can be switched off again, which the group refuses to its last
  // one on by default.
  toggles[0]->SetIsOn(true);
  toggles[0]->SetIsOn(false);
  EXPECT_FALSE(toggles[0]->IsOn());
}

TEST_F(ToggleGroupTest, NonInteractableTogglesIgnoreClicks) {
  toggles[0]->SetInteractable(false);
  Click(0);
  EXPECT_FALSE(toggles[0]->IsOn());
}

// A count of 0 marks a constraint that needs none; the test then leaves the grid's own count
// alone.
struct GridCase {
  const char* name;
  UI::GridLayout::Axis startAxis;
  UI::GridLayout::Constraint constraint;
  int count;
  // Anchored positions (pivot top left) of the five children.
  std::vector<Vector2> want;
};

TEST_F(UiFixture, GridLayoutFillsCellsByStartAxisAndConstraint) {
  using Axis = UI::GridLayout::Axis;
  using Constraint = UI::GridLayout::Constraint;
  // Cells 100 x 50, spacing 10 x 5, padding 4 left and 2 top, in a 340 x 200 rectangle.
  const GridCase cases[] = {
      {"two columns", Axis::Horizontal, Constraint::FixedColumnCount, 2,
       {{4, -2}, {114, -2}, {4, -57}, {114, -57}, {4, -112}}},
      {"two rows", Axis::Vertical, Constraint::FixedRowCount, 2,
       {{4, -2}, {4, -57}, {114, -2}, {114, -57}, {224, -2}}},
      {"flexible rows of three", Axis::Horizontal, Constraint::Flexible, 0,
       {{4, -2}, {114, -2}, {224, -2}, {4, -57}, {114, -57}}},
      {"flexible columns of three", Axis::Vertical, Constraint::Flexible, 0,
       {{4, -2}, {4, -57}, {4, -112}, {114, -2}, {114, -57}}},
  };
  // Columns step by 100 + 10 from 4 and rows by 50 + 5 down from -2, so the third row is at -112.
  // Flexible takes as many cells as fit inside the padding: three columns need 320 of 336 and a
  // fourth 430, three rows need 160 of 198 and a fourth 215.
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    UI::RectTransform* content = MakeRect(c.name, 0, 0, 340, 200);
    auto* grid = content->GetNode().AddComponent<UI::GridLayout>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding({4, 0, 2, 0});
    grid->SetStartAxis(c.startAxis);
    grid->SetConstraint(c.constraint);
    if (c.count > 0) grid->SetConstraintCount(c.count);
    std::vector<UI::RectTransform*> cells;
    for (int i = 0; i < 6; ++i) {
      UI::RectTransform* cell = MakeRect("cell", 0, 0, 10, 10, &content->GetNode());
      cell->SetPivot({0, 1});
      cells.push_back(cell);
    }
    // Six children are made so that five remain, and the cell after this one has to move up into
    // its place.
    cells[2]->GetNode().SetActive(false);  // inactive children take no cell
    engine.RunFrame(kFrame);
    std::vector<UI::RectTransform*> placed = {cells[0], cells[1], cells[3], cells[4], cells[5]};
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i]->AnchoredPosition(), c.want[i]) << i;
      EXPECT_EQ(placed[i]->Size(), (Vector2{100, 50})) << i;
      EXPECT_EQ(placed[i]->AnchorMin(), (Vector2{0, 1})) << i;
    }
    // The world place of the first cell: the content's top left corner, inset.
    const Vector3 corner = content->WorldCorners()[1];
    // A node's position is its pivot, here the cell's top left corner, so the offsets from the
    // content's corner equal the padding.
    const Vector3 first = placed[0]->GetNode().Position();
    EXPECT_FLOAT_EQ(first.x - corner.x, 4.0f);
    EXPECT_FLOAT_EQ(first.y - corner.y, -2.0f);
    // Takes this finished grid out of the frames that later cases run.
    content->GetNode().SetActive(false);
  }
}

TEST_F(UiFixture, GridLayoutPlacesByPivotAndStopsWhenDisabled) {
  UI::RectTransform* content = MakeRect("content", 0, 0, 300, 300);
  auto* grid = content->GetNode().AddComponent<UI::GridLayout>();
  grid->SetConstraint(UI::GridLayout::Constraint::FixedColumnCount);
  grid->SetConstraintCount(1);
  grid->SetCellSize({80, 40});
  UI::RectTransform* centred = MakeRect("centred", 0, 0, 10, 10, &content->GetNode());
  engine.RunFrame(kFrame);
  // Pivot at the centre: the anchored position is the cell's centre.
  EXPECT_EQ(centred->AnchoredPosition(), (Vector2{40, -20}));
  grid->SetEnabled(false);
  // The place set by hand has to outlast a frame, which shows that a disabled grid no longer
  // writes to its children.
  centred->SetAnchoredPosition({7, 7});
  engine.RunFrame(kFrame);
  EXPECT_EQ(centred->AnchoredPosition(), (Vector2{7, 7}));
}

}  // namespace
}  // namespace coil::test
