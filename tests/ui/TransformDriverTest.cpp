/*
 * Checks when a layout driver applies its layout and what the list driver resets. StartChange runs
 * OnChange at once, while enabling a driver defers the layout to the end of the frame, and a size
 * change of the rectangle triggers it again. A counting driver that asks for another change from
 * inside its own layout shows that such requests do not nest.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScrollListDriver.h"
#include "ui/TransformDriver.h"

namespace coil {
namespace {

using Components::Driver::ScrollListDriver;
using Components::Driver::TransformDriver;

// A driver whose layout asks for another change while it runs, as a
// rectangle reporting its own new size would.
class EchoDriver : public TransformDriver {
public:
  void OnChange() override {
    ++changes;
    // Without the driver's guard against nested changes this call would recurse without end.
    StartChange();
  }
  int changes = 0;
};

class TransformDriverTest : public ::testing::Test {
protected:
  TransformDriverTest() {
    engine.MakeCurrent();
    Node* parent = engine.CreateNode("parent");
    parent->AddComponent<UI::RectTransform>()->SetSizeDelta({300, 200});
    node = engine.CreateNode("content", parent);
    rect = node->AddComponent<UI::RectTransform>();
    // Pivot and scale start away from the values the list driver would set, so a reset and a value
    // left alone can be told apart.
    rect->SetPivot({0.25f, 0.25f});
    node->SetLocalScale({2, 2, 2});
  }

  Engine engine;
  Node* node = nullptr;
  UI::RectTransform* rect = nullptr;
};

TEST_F(TransformDriverTest, WithoutSizesTheListDriverResetsAnchorsAndScaleOnly) {
  auto* driver = node->AddComponent<ScrollListDriver>();
  driver->OnChange();
  EXPECT_EQ(rect->AnchorMin(), Vector2(0, 0));
  EXPECT_EQ(rect->AnchorMax(), Vector2(1, 1));
  EXPECT_EQ(node->LocalScale(), Vector3::One());
  EXPECT_EQ(rect->Pivot(), Vector2(0.25f, 0.25f)) << "no list: pivot and size are left alone";
}

TEST_F(TransformDriverTest, EnablingAppliesAtTheEndOfTheFrame) {
  auto* driver = node->AddComponent<ScrollListDriver>();
  engine.RunFrame(0.02);
  // The frame above used up the layout due from adding the driver, so the scale is set again to
  // make the next one visible.
  node->SetLocalScale({2, 2, 2});
  driver->SetEnabled(false);
  engine.RunFrame(0.02);
  driver->SetEnabled(true);
  EXPECT_EQ(node->LocalScale(), Vector3(2, 2, 2)) << "not at once";
  engine.RunFrame(0.02);
  EXPECT_EQ(node->LocalScale(), Vector3::One());
}

TEST_F(TransformDriverTest, AChangeDuringTheLayoutDoesNotNest) {
  auto* driver = node->AddComponent<EchoDriver>();
  driver->StartChange();
  EXPECT_EQ(driver->changes, 1);
  // The guard must be down again after the layout, or later changes would be ignored.
  EXPECT_FALSE(driver->isChanging());
  driver->SetEnabled(false);
  driver->StartChange();
  EXPECT_EQ(driver->changes, 1) << "an inactive driver lays out nothing";
}

}  // namespace
}  // namespace coil

namespace coil {
namespace {

TEST_F(TransformDriverTest, ADimensionChangeOfTheRectangleReappliesTheLayout) {
  auto* driver = node->AddComponent<EchoDriver>();
  // The layout due from enabling runs here first, so the count below holds only what the resize
  // causes.
  engine.RunFrame(0.02);
  const int applied = driver->changes;
  rect->SetSizeDelta({50, 60});
  // The layout runs within SetSizeDelta, without a frame, and counts once although OnChange asks
  // for another change.
  EXPECT_EQ(driver->changes, applied + 1);
}

}  // namespace
}  // namespace coil
