/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a node's
 * local position and size, and how a change travels down the tree. Many tests hang a rectangle
 * under a 200 x 100 parent and read the results straight after the setters, with no frame between,
 * since a setter lays out the rectangles below it at once. Two paths differ: reparenting waits for
 * a LayoutPass, and the canvas scaler applies its factor when a frame runs.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/LayoutPass.h"

namespace coil::test {
namespace {

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  // Size is the parent's size times the anchor span, plus sizeDelta. Local position is measured
  // from pivot to pivot: the point between the anchors that the pivot picks out, plus anchored.
  // For the top right case that is (100, 50) + (-10, -10) = (90, 40).
  Vector2 wantLocal, wantSize;
};

// The parent is 200 x 100 with its pivot at its centre: its rectangle runs
// from (-100, -50) to (100, 50) in its own units.
const RectCase kRectCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {40, 30}, {10, 20}, {40, 30}},
    {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {40, 30}, {-95, -45}, {40, 30}},
    {"top left cell", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {40, 30}, {-100, 50}, {40, 30}},
    {"top right, pivot off centre", {1, 1}, {1, 1}, {0.25f, 0.75f}, {-10, -10}, {40, 30}, {90, 40}, {40, 30}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0}, {180, 90}},
    {"stretched, pivot top right", {0, 0}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {100, 50}, {200, 100}},
    {"stretched across, pivot left", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {10, 0}, {0, 30}, {-90, 0}, {200, 30}},
    {"stretched down a quarter", {0.5f, 0}, {0.5f, 0.25f}, {0.5f, 0}, {0, 0}, {40, 0}, {0, -50}, {40, 25}},
};

class RectTransformTest : public UiFixture {
protected:
  UI::RectTransform* Parent() { return MakeRect("parent", 0, 0, 200, 100); }
};

TEST_F(RectTransformTest, PlacesAndSizesByAnchorsPivotAndDelta) {
  UI::RectTransform* parent = Parent();
  for (const RectCase& c : kRectCases) {
    SCOPED_TRACE(c.name);
    auto* rect = engine.CreateNode(c.name, &parent->GetNode())->AddComponent<UI::RectTransform>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchored);
    EXPECT_FLOAT_EQ(rect->GetNode().LocalPosition().x, c.wantLocal.x);
    EXPECT_FLOAT_EQ(rect->GetNode().LocalPosition().y, c.wantLocal.y);
    EXPECT_FLOAT_EQ(rect->Width(), c.wantSize.x);
    EXPECT_FLOAT_EQ(rect->Height(), c.wantSize.y);
    const Rect local = rect->GetRect();
    // The rectangle's own origin is its pivot, so its lower left corner is minus pivot times size:
    // 40 x 30 with pivot (0.25, 0.75) starts at (-10, -22.5).
    EXPECT_FLOAT_EQ(local.x, -c.pivot.x * c.wantSize.x);
    EXPECT_FLOAT_EQ(local.y, -c.pivot.y * c.wantSize.y);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheParentsSizeAndPivot) {
  UI::RectTransform* parent = Parent();
  auto* stretched = engine.CreateNode("stretched", &parent->GetNode())->AddComponent<UI::RectTransform>();
  stretched->SetAnchors({0, 0}, {1, 1});
  stretched->SetSizeDelta({-10, -10});
  auto* corner = engine.CreateNode("corner", &stretched->GetNode())->AddComponent<UI::RectTransform>();
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({20, 20});
  corner->SetAnchoredPosition({0, 0});

  // One setter on the top rectangle must reach both levels: 400 - 10 and 300 - 10 for the
  // stretched one, then half of these for its corner, measured from a centred pivot.
  parent->SetSizeDelta({400, 300});
  EXPECT_FLOAT_EQ(stretched->Width(), 390.0f);
  EXPECT_FLOAT_EQ(stretched->Height(), 290.0f);
  // Two levels down: the corner stays in the grandchild's top right corner.
  EXPECT_FLOAT_EQ(corner->GetNode().LocalPosition().x, 195.0f);
  EXPECT_FLOAT_EQ(corner->GetNode().LocalPosition().y, 145.0f);

  parent->SetPivot({0, 0});
  EXPECT_FLOAT_EQ(stretched->GetNode().LocalPosition().x, 200.0f);
  EXPECT_FLOAT_EQ(stretched->GetNode().LocalPosition().y, 150.0f);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheStretch) {
  UI::RectTransform* parent = Parent();
  auto* rect = engine.CreateNode("rect", &parent->GetNode())->AddComponent<UI::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0, 1});
  // The wanted size is reached through sizeDelta, not the anchors: 330 - 100 = 230 down and 120 -
  // 200 = -80 across.
  rect->SetSizeWithCurrentAnchors(UI::RectTransform::Axis::Vertical, 330.0f);
  rect->SetSizeWithCurrentAnchors(UI::RectTransform::Axis::Horizontal, 120.0f);
  EXPECT_FLOAT_EQ(rect->SizeDelta().y, 230.0f);
  EXPECT_FLOAT_EQ(rect->SizeDelta().x, -80.0f);
  EXPECT_FLOAT_EQ(rect->Height(), 330.0f);
  // The top edge stays on the parent's top edge while it grows downwards.
  EXPECT_FLOAT_EQ(rect->GetNode().LocalPosition().y, 50.0f);
}

TEST_F(RectTransformTest, WorldCornersGoRoundFromTheBottomLeft) {
  UI::RectTransform* parent = Parent();
  parent->GetNode().SetLocalScale({2, 2, 1});
  auto* rect = engine.CreateNode("rect", &parent->GetNode())->AddComponent<UI::RectTransform>();
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({30, 10});
  rect->SetAnchoredPosition({5, 0});
  const Vector3 origin = canvasNode->Position();
  const auto corners = rect->WorldCorners();
  // The parent's scale of 2 doubles offset and size: the top left pivot lands at (10, 0) and 30 x
  // 10 becomes 60 x 20. The order is bottom left, top left, top right, bottom right.
  const Vector2 want[4] = {{10, -20}, {10, 0}, {70, 0}, {70, -20}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(corners[i].x - origin.x, want[i].x) << i;
    EXPECT_FLOAT_EQ(corners[i].y - origin.y, want[i].y) << i;
  }
  EXPECT_TRUE(rect->ContainsWorldPoint(origin + Vector3{11, -1, 0}));
  EXPECT_FALSE(rect->ContainsWorldPoint(origin + Vector3{71, -1, 0}));
}

TEST_F(RectTransformTest, AddingARectangleKeepsTheNodeInPlace) {
  UI::RectTransform* parent = Parent();
  Node* node = engine.CreateNode("placed", &parent->GetNode());
  node->SetLocalPosition({30, -12, 4});
  auto* rect = node->AddComponent<UI::RectTransform>();
  EXPECT_EQ(node->LocalPosition(), (Vector3{30, -12, 4}));
  // With centred default anchors under a parent with a centred pivot, the anchored position equals
  // the local x and y; z stays with the node.
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{30, -12}));
}

TEST_F(RectTransformTest, LayoutPassCatchesAReparentedRectangle) {
  UI::RectTransform* small = MakeRect("small", 0, 0, 100, 100);
  UI::RectTransform* large = MakeRect("large", 0, 0, 500, 300);
  auto* rect = engine.CreateNode("child", &small->GetNode())->AddComponent<UI::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->GetNode().SetParent(&large->GetNode(), false);
  EXPECT_FLOAT_EQ(rect->Width(), 100.0f);  // not yet: reparenting does not tell the rectangle
  // The pass starts at the canvas and works out the stretched size again from the new parent; with
  // a zero delta it equals the parent's 500 x 300.
  UI::LayoutPass::Run(*canvasNode);
  EXPECT_FLOAT_EQ(rect->Width(), 500.0f);
  EXPECT_FLOAT_EQ(rect->Height(), 300.0f);
}

TEST_F(RectTransformTest, RefusesNonFiniteValues) {
  UI::RectTransform* rect = MakeRect("rect", 10, 10, 50, 50);
  // One bad component refuses the whole vector: the finite numbers beside it are not stored
  // either.
  rect->SetAnchoredPosition({NAN, 0});
  rect->SetSizeDelta({INFINITY, 1});
  rect->SetPivot({0, NAN});
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{10, 10}));
  EXPECT_EQ(rect->Size(), (Vector2{50, 50}));
  EXPECT_EQ(rect->Pivot(), (Vector2{0.5f, 0.5f}));
}

// Counts size changes; on the first it widens the rectangle itself, as a
// layout driver does, guarded against its own re-entry.
class SizeWatcher : public Component, public UI::IRectDimensionsHandler {
public:
  int calls = 0;
  // Set while the watcher's own resize runs, since that resize calls the handler again before it
  // returns.
  bool inside = false;
  void OnRectTransformDimensionsChange() override {
    // Counted before the guard, so the nested call shows up too and one outside change gives 2.
    ++calls;
    if (inside) return;
    inside = true;
    GetNode().GetComponent<UI::RectTransform>()->SetSizeWithCurrentAnchors(UI::RectTransform::Axis::Horizontal, 333);
    inside = false;
  }
};

TEST_F(RectTransformTest, SizeChangesAreReportedToTheNodesComponents) {
  UI::RectTransform* parent = Parent();
  auto* rect = engine.CreateNode("driven", &parent->GetNode())->AddComponent<UI::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* child = engine.CreateNode("child", &rect->GetNode())->AddComponent<UI::RectTransform>();
  child->SetAnchors({1, 1}, {1, 1});
  child->SetSizeDelta({10, 10});
  child->SetAnchoredPosition({0, 0});
  // Added last, so that the resizes of the set-up above are not counted.
  auto* watcher = rect->GetNode().AddComponent<SizeWatcher>();

  rect->SetAnchoredPosition({5, 5});  // a move is no size change
  EXPECT_EQ(watcher->calls, 0);
  parent->SetSizeDelta({300, 100});  // through the parent
  EXPECT_EQ(watcher->calls, 2);      // the change, then the watcher's own
  // The parent's 300 comes first and the watcher then makes it 333; a child placed from the
  // earlier width would sit at 150, not 166.5.
  EXPECT_FLOAT_EQ(rect->Width(), 333.0f);
  // The child follows the size the watcher left.
  EXPECT_FLOAT_EQ(child->GetNode().LocalPosition().x, 333.0f * 0.5f);
  watcher->SetEnabled(false);
  parent->SetSizeDelta({400, 100});
  EXPECT_EQ(watcher->calls, 2);
}

struct ScaleCase {
  int width, height;
  float match;
  float want;
};

TEST_F(RectTransformTest, CanvasScalerScalesWithTheScreen) {
  scaler->SetMode(UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({800, 600});
  const ScaleCase cases[] = {
      {800, 600, 0.0f, 1.0f},   {1600, 1200, 0.5f, 2.0f}, {1600, 600, 0.0f, 2.0f},
      {1600, 600, 1.0f, 1.0f},  {1600, 300, 0.5f, 1.0f},  {400, 600, 0.0f, 0.5f},
  };
  // The match value weighs the width ratio (at 0) against the height ratio (at 1) on a logarithmic
  // scale: 1600 x 300 at 0.5 has ratios 2 and 0.5, which give 1, where a plain average would give
  // 1.25.
  for (const ScaleCase& c : cases) {
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ScaleFor(c.width, c.height), c.want, 1e-5f) << c.width << "x" << c.height << " " << c.match;
  }
  engine.GetInput().SetScreenSize(1600, 1200);
  scaler->SetMatchWidthOrHeight(0.0f);
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
  const auto* rect = canvasNode->GetComponent<UI::RectTransform>();
  EXPECT_FLOAT_EQ(rect->Width(), 800.0f);
  EXPECT_FLOAT_EQ(rect->Height(), 600.0f);
}

}  // namespace
}  // namespace coil::test
