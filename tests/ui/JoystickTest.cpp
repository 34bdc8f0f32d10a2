#include "ui/Joystick.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine_ui/UiTestSupport.h"
#include "ui/JButton.h"

namespace coil {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A joystick at world (200, 150) whose knob sits at its origin; without a UI
// camera the knob's screen point is its world (x, y).
class JoystickTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine.MakeCurrent();
    engine.GetInput().SetScreenSize(1280, 720);
    stick = engine.CreateNode("stick");
    stick->SetPosition({200, 150, 0});
    knob = engine.CreateNode("knob", stick);
    joystick = stick->AddComponent<Joystick>();
    joystick->setControl(knob);
    joystick->SetControlPosition();
    joystick->OnTouchDown.On(Listener<>([this] { events.push_back("down"); }));
    joystick->OnTouchUp.On(Listener<>([this] { events.push_back("up"); }));
    joystick->OnTouchCancel.On(Listener<>([this] { events.push_back("cancel"); }));
    joystick->OnTouchMove.On(Listener<int, float>([this](int key, float value) { moves.emplace_back(key, value); }));
  }

  void Touch(int finger, TouchPhase phase, Vector2 at) {
    const coil::Touch touch{finger, phase, at, {}};
    engine.GetInput().SetTouches(std::span<const coil::Touch>(&touch, 1));
    engine.RunFrame(kFrame);
  }
  Vector2 KnobLocal() const { return {knob->LocalPosition().x, knob->LocalPosition().y}; }

  Engine engine;
  Node* stick = nullptr;
  Node* knob = nullptr;
  Joystick* joystick = nullptr;
  std::vector<std::string> events;
  std::vector<std::pair<int, float>> moves;
};

TEST_F(JoystickTest, LockedMeasuresFromTheKnobAndClampsToTheControlRadius) {
  Touch(1, TouchPhase::Began, {300, 150});
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  EXPECT_NEAR(KnobLocal().x, 46.0f, 1e-4f);
  EXPECT_NEAR(KnobLocal().y, 0.0f, 1e-4f);

  Touch(1, TouchPhase::Moved, {300, 150});
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].first, Joystick::kCosineKey);
  EXPECT_NEAR(moves[0].second, 1.0f, 1e-6f);
  EXPECT_EQ(moves[1].first, Joystick::kSineKey);
  EXPECT_NEAR(moves[1].second, 0.0f, 1e-6f);

  Touch(1, TouchPhase::Moved, {200, 170});  // 20 up: inside the radius
  EXPECT_NEAR(KnobLocal().x, 0.0f, 1e-4f);
  EXPECT_NEAR(KnobLocal().y, 20.0f, 1e-4f);

  Touch(1, TouchPhase::Ended, {200, 170});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(KnobLocal(), Vector2(0, 0));
  EXPECT_FALSE(joystick->IsTrackingFinger());
}

TEST_F(JoystickTest, DeadZoneRaisesNothingAndLeavesTheKnob) {
  Touch(1, TouchPhase::Began, {205, 155});
  EXPECT_TRUE(joystick->isOnArea());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(KnobLocal(), Vector2(0, 0));

  Touch(1, TouchPhase::Moved, {209, 150});
  EXPECT_TRUE(moves.empty());
  // The first move out of the dead zone reports a move without any down.
  Touch(1, TouchPhase::Moved, {200, 100});
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_NEAR(moves[1].second, -1.0f, 1e-6f);
  EXPECT_TRUE(events.empty());
}

TEST_F(JoystickTest, UnlockedMeasuresFromTheTouchDownPoint) {
  joystick->locked = false;
  Touch(1, TouchPhase::Began, {400, 400});
  EXPECT_TRUE(events.empty());  // distance 0 at touch-down
  EXPECT_EQ(joystick->touchOrigin(), Vector2(400, 400));

  Touch(1, TouchPhase::Moved, {400, 300});
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_NEAR(moves[0].second, 0.0f, 1e-6f);
  EXPECT_NEAR(moves[1].second, -1.0f, 1e-6f);
  EXPECT_NEAR(KnobLocal().y, -46.0f, 1e-4f);

  // Unlocked, the joystick node goes home too.
  stick->SetPosition({10, 10, 0});
  Touch(1, TouchPhase::Canceled, {400, 300});
  EXPECT_EQ(events, std::vector<std::string>{"cancel"});
  EXPECT_EQ(stick->Position(), Vector3(200, 150, 0));
}

TEST_F(JoystickTest, IgnoresFingersThatStartOutsideOrWhileAnotherIsTracked) {
  Touch(1, TouchPhase::Began, {900, 150});  // right half
  Touch(1, TouchPhase::Moved, {300, 150});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(moves.empty());
  Touch(1, TouchPhase::Ended, {300, 150});

  Touch(2, TouchPhase::Began, {300, 150});
  Touch(3, TouchPhase::Began, {100, 150});
  Touch(2, TouchPhase::Ended, {300, 150});
  // Finger 3 went down while 2 was tracked: ignored after 2 lifted too.
  Touch(3, TouchPhase::Moved, {100, 250});
  Touch(3, TouchPhase::Ended, {100, 250});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(moves.empty());
}

TEST_F(JoystickTest, DisablingWhileAFingerIsDownRaisesNothingAndPutsTheKnobHome) {
  Touch(1, TouchPhase::Began, {300, 150});
  joystick->SetEnabled(false);
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  EXPECT_EQ(KnobLocal(), Vector2(0, 0));
  EXPECT_FALSE(joystick->isOnArea());
  EXPECT_FALSE(joystick->IsTrackingFinger());
}

TEST(TouchControlLayout, ScreenHalvesUseIntegerHalfWidth) {
  Engine engine;
  engine.MakeCurrent();
  engine.GetInput().SetScreenSize(1081, 600);
  Node* node = engine.CreateNode("controls");
  auto* stick = node->AddComponent<Joystick>();
  EXPECT_EQ(stick->touchArea, Rect(0, 0, 540, 600));
  stick->LayRight();
  EXPECT_EQ(stick->touchArea, Rect(540, 0, 540, 600));
  // The right edge of an area is not part of it.
  EXPECT_FALSE(TouchAreaContains(Rect(0, 0, 540, 600), {540, 10}));
  EXPECT_TRUE(TouchAreaContains(Rect(540, 0, 540, 600), {540, 0}));
}

}  // namespace
}  // namespace coil

namespace coil {
namespace {

// The button's touch area is its rectangle on screen, canvas scale included.
class JButtonTest : public test::UiFixture {
protected:
  JButton* MakeButton() {
    UI::RectTransform* rect = MakeRect("boost", 0, 0, 100, 50);
    auto* button = rect->GetNode().AddComponent<JButton>();
    button->OnTouchDown.On(Listener<>([this] { events.push_back("down"); }));
    button->OnTouchUp.On(Listener<>([this] { events.push_back("up"); }));
    button->OnTouchMove.On(Listener<Vector2>([this](Vector2) { events.push_back("move"); }));
    return button;
  }
  std::vector<std::string> events;
};

TEST_F(JButtonTest, TouchAreaIsTheRectangleOnAScaledCanvas) {
  scaler->SetMode(UI::CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2.0f);
  engine.RunFrame(test::kFrame);  // the scaler sizes the canvas: 640 x 360 units
  JButton* button = MakeButton();
  // Right bottom corner: the rectangle's bottom right 120 x 100 units in,
  // at (1040, 200) pixels; 200 x 100 pixels of it.
  EXPECT_EQ(button->touchArea, Rect(840, 200, 200, 100));

  Down({839, 250});
  Up({839, 250});
  EXPECT_TRUE(events.empty());
  Down({840, 299.5f}, 1);
  MoveTo({10, 10}, 1);  // moves off the button are still reported
  Up({10, 10}, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "move", "up"}));
}

}  // namespace
}  // namespace coil
