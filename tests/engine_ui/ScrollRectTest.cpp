/*
 * Drives scroll views and their scroll bars with simulated touches, setters and tweens, and checks
 * where the content ends up. In the vertical view a content of 1000 in a viewport of 200 can
 * travel 800, so y = 800 x (1 - normalized position). Each touch helper runs a frame, so drags,
 * springs and glides advance in fixed steps of 1/60 s. Value changes are raised during a frame, so
 * the tests run one before reading them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollTweens.h"
#include "engine/ui/Scrollbar.h"

namespace coil::test {
namespace {

// A vertical scroll view: a 200 x 200 viewport at the screen's centre and a
// 200 x 1000 content hanging from its top left, so content y 0 shows the top
// and y 800 the bottom.
class ScrollRectTest : public UiFixture {
protected:
  ScrollRectTest() {
    viewport = MakeTarget("viewport", 0, 0, 200, 200);
    viewport->GetNode().AddComponent<UI::Mask>();
    content = MakeRect("content", 0, 0, 200, 1000, &viewport->GetNode());
    // The anchored position runs from the anchor to the pivot. With both at the top left, {0, 0}
    // lays the two top left corners on each other, and a positive y moves the content up.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll = viewport->GetNode().AddComponent<UI::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->OnValueChanged().AddListener([this](Vector2 p) { values.push_back(p.y); });
    engine.RunFrame(kFrame);
  }
  float Y() const { return content->AnchoredPosition().y; }
  // Presses at the centre and drags by dy in steps of 10 pixels a frame,
  // past the drag threshold first.
  void Drag(float dy) {
    Down(Screen(0, 0));
    MoveTo(Screen(0, dy > 0 ? 10.0f : -10.0f));  // the drag begins here
    const float step = dy > 0 ? 10.0f : -10.0f;
    // The first 10 pixels only start the drag, so the loop goes 10 past dy: for 100 it visits 20,
    // 30, .. 110, and the content moves by 110 - 10 = 100. dy should be a multiple of 10, or the
    // content stops short of it.
    for (float at = step * 2; std::fabs(at) <= std::fabs(dy) + 10.0f; at += step) MoveTo(Screen(0, at));
  }
  void Release(float dy) { Up(Screen(0, dy + 10.0f)); }

  UI::RectTransform* viewport = nullptr;
  UI::RectTransform* content = nullptr;
  UI::ScrollRect* scroll = nullptr;
  // The y of each normalized position raised, oldest first. Frames run earlier may have added to
  // it, so a test that counts events clears it first.
  std::vector<float> values;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger) {
  Drag(100);
  EXPECT_FLOAT_EQ(Y(), 100.0f);
  EXPECT_TRUE(scroll->IsDragging());
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 1.0f - 100.0f / 800.0f, 1e-5f);
  EXPECT_EQ(content->AnchoredPosition().x, 0.0f);  // the horizontal axis is off
}

TEST_F(ScrollRectTest, ElasticContentStretchesLessAndSpringsBack) {
  Drag(-100);  // the top pulled down, past its bound
  const float stretched = Y();
  EXPECT_LT(stretched, 0.0f);
  EXPECT_GT(stretched, -100.0f);
  // An overshoot of 100 in a viewport of 200 gives 100 x 0.55 / 200 + 1 = 1.275, and 1 - 1 / 1.275
  // = 0.2157, so the content stands at about -43.1.
  EXPECT_NEAR(stretched, -200.0f * (1.0f - 1.0f / (100.0f * 0.55f / 200.0f + 1.0f)), 0.01f);
  Release(-100);
  float previous = Y();
  for (int frame = 0; frame < 60; ++frame) {
    engine.RunFrame(kFrame);
    EXPECT_GE(Y(), previous - 1e-4f) << frame;  // straight back, no overshoot
    EXPECT_LE(Y(), 0.0f) << frame;
    previous = Y();
  }
  EXPECT_NEAR(Y(), 0.0f, 0.01f);
  EXPECT_EQ(scroll->Velocity(), Vector2{});
}

TEST_F(ScrollRectTest, ReleasedWithSpeedItGlidesAndSlowsDown) {
  Drag(300);
  Release(300);
  const float released = Y();
  std::vector<float> steps;
  for (int frame = 0; frame < 30; ++frame) {
    const float before = Y();
    engine.RunFrame(kFrame);
    steps.push_back(Y() - before);
  }
  EXPECT_GT(Y(), released + 50.0f);
  // Steps 0 to 28 must be above zero, while the last need only be no longer than the one before
  // it, so a glide may come to rest there.
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_GT(steps[i - 1], 0.0f) << i;
    EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << i;
  }
  for (int frame = 0; frame < 600; ++frame) engine.RunFrame(kFrame);
  EXPECT_EQ(scroll->Velocity(), Vector2{});
  EXPECT_LE(Y(), 800.0f + 0.01f);  // an elastic end brings it back within bounds
}

TEST_F(ScrollRectTest, WithoutInertiaItStopsWhereReleased) {
  scroll->SetInertia(false);
  Drag(300);
  Release(300);
  const float released = Y();
  engine.RunFrames(10, kFrame);
  EXPECT_FLOAT_EQ(Y(), released);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsBounds) {
  scroll->SetMovementType(UI::ScrollRect::MovementType::Clamped);
  Drag(-100);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  Release(-100);
  // 50000 units a second is about 833 in one frame, more than the whole range of 800, so a single
  // step would pass the end if it were not clamped.
  scroll->SetVelocity({0, 50000});
  for (int frame = 0; frame < 60; ++frame) {
    engine.RunFrame(kFrame);
    EXPECT_LE(Y(), 800.0f) << frame;
  }
  EXPECT_FLOAT_EQ(Y(), 800.0f);
  EXPECT_EQ(scroll->Velocity(), Vector2{});
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(Y(), 800.0f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(Y(), 600.0f);
  values.clear();
  engine.RunFrame(kFrame);
  ASSERT_EQ(values.size(), 1u);  // raised once for the change, in LateUpdate
  EXPECT_FLOAT_EQ(values[0], 0.25f);
  engine.RunFrame(kFrame);
  EXPECT_EQ(values.size(), 1u);  // and not again without one
}

TEST_F(ScrollRectTest, AGrowingContentRaisesAValueChange) {
  values.clear();
  // The content still hangs at y 0, so its normalized position stays 1; the range growing from 800
  // to 900 is enough to raise the event.
  content->SetSizeDelta({200, 1100});
  engine.RunFrame(kFrame);
  EXPECT_EQ(values.size(), 1u);
}

TEST_F(ScrollRectTest, ALinkedScrollBarShowsAndSetsThePosition) {
  UI::RectTransform* barRect = MakeTarget("bar", 150, 0, 20, 200);
  UI::RectTransform* handle = MakeTarget("handle", 0, 0, 0, 0, &barRect->GetNode());
  // With no size of its own, the handle gets its extent wholly from its anchors.
  handle->SetSizeDelta({0, 0});
  auto* bar = barRect->GetNode().AddComponent<UI::Scrollbar>();
  bar->SetDirection(UI::Scrollbar::Direction::BottomToTop);
  bar->SetHandleRect(handle);
  scroll->SetVerticalScrollbar(bar);
  content->SetAnchoredPosition({0, 200});
  engine.RunFrame(kFrame);
  // Size is viewport over content, 200 / 1000, and value is 1 - 200 / 800. The handle's lower edge
  // is then value x (1 - size) = 0.75 x 0.8 = 0.6.
  EXPECT_FLOAT_EQ(bar->Size(), 0.2f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
  // The handle covers the bar from 0.6 to 0.8 of its height.
  EXPECT_FLOAT_EQ(handle->AnchorMin().y, 0.6f);
  EXPECT_FLOAT_EQ(handle->AnchorMax().y, 0.8f);
  EXPECT_FLOAT_EQ(handle->Height(), 40.0f);

  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Y(), 400.0f);
  bar->SetValue(7.0f);  // clamped
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
  EXPECT_FLOAT_EQ(Y(), 0.0f);

  // Pressing the bar's bottom end puts the handle there.
  Tap(Screen(150, -99));
  EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
  EXPECT_FLOAT_EQ(Y(), 800.0f);
}

TEST_F(ScrollRectTest, UnrestrictedContentGoesWhereItIsDragged) {
  scroll->SetMovementType(UI::ScrollRect::MovementType::Unrestricted);
  // With inertia off, only a spring back could move the content after the release, and this
  // movement type has none.
  scroll->SetInertia(false);
  Drag(-100);
  EXPECT_FLOAT_EQ(Y(), -100.0f);
  Release(-100);
  engine.RunFrames(30, kFrame);
  EXPECT_FLOAT_EQ(Y(), -100.0f);
}

TEST_F(ScrollRectTest, DraggingTheHandleKeepsWhereItWasGrabbed) {
  UI::RectTransform* barRect = MakeTarget("bar", 150, 0, 20, 200);
  UI::RectTransform* handle = MakeTarget("handle", 0, 0, 0, 0, &barRect->GetNode());
  handle->SetSizeDelta({0, 0});
  auto* bar = barRect->GetNode().AddComponent<UI::Scrollbar>();
  bar->SetDirection(UI::Scrollbar::Direction::TopToBottom);
  bar->SetHandleRect(handle);
  bar->SetSize(0.5f);
  // Top to bottom at 0: the handle covers the upper half, y 0 .. 100.
  EXPECT_FLOAT_EQ(handle->AnchorMin().y, 0.5f);
  Down(Screen(150, 90));  // near the handle's top
  EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
  MoveTo(Screen(150, 70));
  // Counted from the press at 90, not from the first move to 70: 90 - 40 = 50, out of a travel of
  // 200 x (1 - 0.5) = 100.
  MoveTo(Screen(150, 40));  // 50 pixels down of the 100 the handle can travel
  EXPECT_NEAR(bar->Value(), 0.5f, 1e-5f);
  MoveTo(Screen(150, -200));
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
  Up(Screen(150, -200));
}

// The same scroll view across: content 1000 wide hanging from the viewport's
// left edge.
class HorizontalScrollRectTest : public UiFixture {
protected:
  HorizontalScrollRectTest() {
    UI::RectTransform* viewport = MakeTarget("viewport", 0, 0, 200, 200);
    content = MakeRect("content", 0, 0, 1000, 200, &viewport->GetNode());
    // Anchor and pivot sit at the middle of the left edge: x 0 shows the left end and x -800 the
    // right, so the normalized position grows as x falls.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    scroll = viewport->GetNode().AddComponent<UI::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    scroll->SetMovementType(UI::ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    engine.RunFrame(kFrame);
  }
  UI::RectTransform* content = nullptr;
  UI::ScrollRect* scroll = nullptr;
};

TEST_F(HorizontalScrollRectTest, DragsAlongXOnlyAndClampsAtBothEnds) {
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
  Down(Screen(0, 0));
  MoveTo(Screen(-20, 30));  // begins the drag
  MoveTo(Screen(-320, 60));
  // Counted from -20, where the drag began: -320 + 20 = -300. The finger's move from 30 to 60 is
  // dropped because the vertical axis is off.
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -300.0f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 300.0f / 800.0f, 1e-5f);
  MoveTo(Screen(-2000, 60));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -800.0f);
  MoveTo(Screen(2000, 60));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
  Up(Screen(2000, 60));
}

TEST_F(ScrollRectTest, ATweenScrollsTheNormalizedPositionFromWhereItIs) {
  struct Case {
    float seconds;
    float y;  // 800 x (1 - normalized)
  };
  const Case cases[] = {{0.0f, 0.0f}, {0.25f, 200.0f}, {0.5f, 400.0f}, {1.0f, 800.0f}};
  // The tween starts from the present 1 and runs evenly to 0: at 0.25 s it is at 0.75, which is y
  // 200.
  Tween tween = UI::ScrollTweens::VerticalNormalizedPositionTo(*scroll, 0.0f, 1.0f).SetUpdate(UpdateType::Manual);
  TweenManager& manager = *TweenManager::Of(engine);
  float played = 0.0f;
  for (const Case& c : cases) {
    // The table's times are absolute, so the manager gets the differences: 0, 0.25, 0.25 and 0.5.
    manager.ManualUpdate(c.seconds - played, c.seconds - played);
    played = c.seconds;
    EXPECT_NEAR(Y(), c.y, 1e-3f) << c.seconds << " s";
  }
  EXPECT_FALSE(tween.IsAlive());
  UI::ScrollTweens::NormalizedPositionTo(*scroll, {0, 1}, 1.0f).Complete();
  EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace coil::test
