/*
 * Runs the gesture components in a real Engine with simulated touches. A test puts touches into
 * Input in screen pixels, runs a frame so that the components see them, and then looks at what
 * they reported. The fixture's camera makes pixels and world units convertible by hand, with pixel
 * (100, 50) at the world's origin. Touches are picked up when a frame runs, so the begin, move and
 * end of a gesture each get a frame of their own where a test needs them told apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/gesture/FingerDownDetector.h"
#include "engine/gesture/GestureArea.h"
#include "engine/gesture/GestureManager.h"
#include "engine/gesture/JoystickKnob.h"
#include "engine/gesture/TouchJoystick.h"
#include "engine/gesture/TapRecognizer.h"

namespace coil::test {
namespace {

// A 200 x 100 pixel screen over world x -10..10, y -5..5: 10 pixels a unit.
class GestureTest : public ::testing::Test {
protected:
  GestureTest() {
    engine.GetInput().SetScreenSize(200, 100);
    camera = engine.CreateNode("camera")->AddComponent<Camera>();
    // Half the visible height in world units: 100 pixels over 10 units gives the scale that the
    // pixel positions in these tests count on.
    camera->SetOrthographicSize(5.0f);
    camera->SetMain(true);
  }

  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(GestureTest, HitTestUsesTheAreaInTheNodesOwnUnitsAndRotation) {
  Node* node = engine.CreateNode("bar");
  node->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  auto* area = node->AddComponent<Gesture::GestureArea>();
  area->rect = Rect(-4.0f, -1.0f, 8.0f, 2.0f);  // 8 x 2 units, turned upright
  // Turned by 90 degrees, the area covers pixels 90..110 x 10..90. The point at y 85 lies inside
  // only because of the turn, while (135, 50) would be inside only without it, when the area would
  // reach from 60 to 140.
  EXPECT_TRUE(Gesture::GestureArea::HitTest(*node, {100.0f, 85.0f}));
  EXPECT_FALSE(Gesture::GestureArea::HitTest(*node, {135.0f, 50.0f}));
  EXPECT_TRUE(Gesture::GestureArea::HitTest(*node, {105.0f, 50.0f}));
}

TEST_F(GestureTest, CanvasCameraWinsOverTheMainCamera) {
  Node* uiCameraNode = engine.CreateNode("uiCamera");
  uiCameraNode->SetLocalPosition({100.0f, 0.0f, 0.0f});
  auto* uiCamera = uiCameraNode->AddComponent<Camera>();
  uiCamera->SetOrthographicSize(5.0f);
  Node* ui = engine.CreateNode("ui");
  ui->AddComponent<Canvas>()->SetWorldCamera(uiCamera);
  Node* button = engine.CreateNode("button", ui);
  // The button is in the middle of the UI camera's view. Through the main camera it would lie 1000
  // pixels to the right of the centre, so the hit at (100, 50) can only come from the canvas
  // camera.
  button->SetLocalPosition({100.0f, 0.0f, 0.0f});
  EXPECT_EQ(Gesture::GestureArea::CameraFor(*button), uiCamera);
  EXPECT_TRUE(Gesture::GestureArea::HitTest(*button, {100.0f, 50.0f}));
  // A node under no canvas falls back to the main camera.
  EXPECT_EQ(Gesture::GestureArea::CameraFor(*engine.CreateNode("loose")), camera);
}

// Positions are in pixels. The finger is held for heldFrames further frames of 0.1 s after the one
// that sees it go down, so 5 keeps it down for more than half a second.
struct TapCase {
  const char* name;
  Vector2 start;
  Vector2 end;
  int heldFrames;
  bool tap;
};

class TapTest : public GestureTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, TapsOnlyWhenQuickStillAndOnTheNode) {
  Node* node = engine.CreateNode("target");
  node->SetLocalScale({6.0f, 6.0f, 1.0f});  // pixels 70..130 x 20..80
  auto* tap = node->AddComponent<Gesture::TapRecognizer>();
  std::vector<Gesture::TapGesture> taps;
  // Captures a local by reference, so touches may only be simulated while this test's vector is
  // alive.
  tap->OnTap.Add([&](const Gesture::TapGesture& gesture) { taps.push_back(gesture); });

  Input& input = engine.GetInput();
  input.BeginTouch(1, GetParam().start);
  engine.RunFrame(0.1);
  for (int i = 0; i < GetParam().heldFrames; ++i) {
    input.MoveTouch(1, GetParam().end);
    engine.RunFrame(0.1);
  }
  // The end carries its own position, so with no held frames the finger moves in the release
  // itself. EndedOffTheNode goes down at x 125, inside the target's edge at 130, and is let go at
  // 135, outside it.
  input.EndTouch(1, GetParam().end);
  engine.RunFrame(0.1);
  ASSERT_EQ(taps.size(), GetParam().tap ? 1u : 0u);
  if (GetParam().tap) {
    EXPECT_EQ(taps[0].fingerIndex, 1);
    EXPECT_EQ(taps[0].Selection(), node);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TapTest,
                         ::testing::Values(TapCase{"Quick", {100.0f, 50.0f}, {105.0f, 52.0f}, 0, true},
                                           TapCase{"HeldTooLong", {100.0f, 50.0f}, {100.0f, 50.0f}, 5, false},
                                           TapCase{"MovedTooFar", {100.0f, 50.0f}, {125.0f, 50.0f}, 1, false},
                                           TapCase{"EndedOffTheNode", {125.0f, 50.0f}, {135.0f, 50.0f}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two detectors on one node, and a filter that refuses the finger 2.
class TouchFilterTest : public GestureTest {
protected:
  TouchFilterTest() {
    Node* node = engine.CreateNode("target");
    node->SetLocalScale({20.0f, 10.0f, 1.0f});
    // Two detectors on the same node, so that a filter asked once per detector would show as
    // repeated entries in asked.
    for (auto* detector : {node->AddComponent<Gesture::FingerDownDetector>(),
                           node->AddComponent<Gesture::FingerDownDetector>()}) {
      detector->OnFingerDown.Add([this](const Gesture::FingerDownEvent& e) { downs.push_back(e.fingerIndex); });
    }
  }
  // The filter is static and its lambda holds this fixture's address. Left in place, it would be
  // called on a destroyed object by the next test that runs a frame.
  ~TouchFilterTest() override { Gesture::GestureManager::SetTouchFilter({}); }

  std::vector<int> downs;
  std::vector<int> asked;
};

TEST_F(TouchFilterTest, RefusedTouchesReachNoDetectorAndTheFilterIsAskedOncePerFingerAndFrame) {
  Gesture::GestureManager::SetTouchFilter([this](int finger, Vector2) {
    asked.push_back(finger);
    return finger != 2;
  });
  engine.GetInput().BeginTouch(1, {100.0f, 50.0f});
  engine.GetInput().BeginTouch(2, {110.0f, 50.0f});
  engine.RunFrame(0.1);
  // Finger 1 arrives once at each detector. The filter's list is 1, 2 and not 1, 2, 1, 2: the
  // second detector gets the answer already given in this frame.
  EXPECT_THAT(downs, ::testing::ElementsAre(1, 1));
  EXPECT_THAT(asked, ::testing::ElementsAre(1, 2));

  // Cleared, the next finger down is seen again.
  Gesture::GestureManager::SetTouchFilter({});
  engine.GetInput().BeginTouch(3, {120.0f, 50.0f});
  engine.RunFrame(0.1);
  EXPECT_EQ(std::count(downs.begin(), downs.end(), 3), 2);
  EXPECT_FALSE(Gesture::GestureManager::HasTouchFilter());
}

TEST_F(TouchFilterTest, AFilterThatReplacesItselfIsNotAnsweredForByItsOldSelf) {
  Gesture::GestureManager::SetTouchFilter([this](int finger, Vector2) {
    asked.push_back(finger);
    // Replaces the filter from inside its own call. An answer kept for the frame belongs to the
    // filter that gave it, so the new one must be asked afresh; the minus sign marks its calls.
    Gesture::GestureManager::SetTouchFilter([this](int f, Vector2) {
      asked.push_back(-f);
      return true;
    });
    return false;
  });
  engine.GetInput().BeginTouch(1, {100.0f, 50.0f});
  engine.RunFrame(0.1);
  // The first detector got the old filter's no, the second asked the new filter.
  EXPECT_THAT(asked, ::testing::ElementsAre(1, -1));
  EXPECT_THAT(downs, ::testing::ElementsAre(1));
}

TEST_F(GestureTest, TouchJoystickReportsItsFingersOffsetWithinTheRadius) {
  Node* pad = engine.CreateNode("pad");
  pad->SetLocalScale({10.0f, 10.0f, 1.0f});  // pixels 50..150 x 0..100
  auto* stick = pad->AddComponent<Gesture::TouchJoystick>();
  // The radius is in screen pixels: the axis is the finger's offset from where it went down,
  // divided by 20 and limited to length 1. A move of 1 pixel is 0.05, inside the dead zone; one of
  // 40 pixels is held at 1.
  stick->radius = 20.0f;
  stick->axes = Gesture::JoystickAxes::Both;
  std::vector<Gesture::JoystickMove> moves;
  stick->OnMove.Add([&](const Gesture::JoystickMove& move) { moves.push_back(move); });
  Input& input = engine.GetInput();
  input.BeginTouch(4, {190.0f, 50.0f});  // off the pad: ignored
  input.BeginTouch(5, {100.0f, 50.0f});
  engine.RunFrame(0.1);
  input.MoveTouch(5, {101.0f, 50.0f});  // inside the dead zone: no change, no report
  engine.RunFrame(0.1);
  input.MoveTouch(5, {100.0f, 90.0f});  // beyond the radius: a unit axis straight up
  engine.RunFrame(0.1);
  input.EndTouch(5, {100.0f, 90.0f});
  engine.RunFrame(0.1);
  // Four frames with a finger on the pad, but three reports, as the move within the dead zone
  // gives none. Finger 4 leaves no trace either.
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].phase, Gesture::JoystickPhase::Began);
  EXPECT_EQ(moves[0].fingerIndex, 5);
  EXPECT_EQ(moves[1].phase, Gesture::JoystickPhase::Moved);
  EXPECT_NEAR(moves[1].axis.y, 1.0f, 1e-6f);
  EXPECT_NEAR(moves[1].angle, 90.0f, 1e-4f);
  EXPECT_EQ(moves[1].magnitude, 1.0f);
  EXPECT_EQ(moves[2].phase, Gesture::JoystickPhase::Ended);
  EXPECT_EQ(moves[2].magnitude, 0.0f);
  EXPECT_FALSE(stick->IsHeld());

  // Horizontal only; disabling the stick ends the hold.
  stick->axes = Gesture::JoystickAxes::Horizontal;
  input.BeginTouch(6, {100.0f, 50.0f});
  engine.RunFrame(0.1);
  // The offset is 10 pixels left and 30 up, longer than the radius. The axis is still -10 / 20 =
  // -0.5, so the vertical part has to be dropped before the length is limited; limited first, x
  // would be about -0.32.
  input.MoveTouch(6, {90.0f, 80.0f});
  engine.RunFrame(0.1);
  EXPECT_NEAR(moves.back().axis.x, -0.5f, 1e-6f);
  EXPECT_EQ(moves.back().axis.y, 0.0f);
  // The end is reported within this call, with no frame in between, so that listeners are not left
  // with a held stick.
  stick->SetEnabled(false);
  EXPECT_EQ(moves.back().phase, Gesture::JoystickPhase::Ended);
}

// The knob follows the stick's axis from where it rested, springs back when
// the finger leaves, and falls back to the pad's joystick when the one it
// was given is destroyed.
TEST_F(GestureTest, JoystickKnobFollowsTheAxisAndSpringsBack) {
  Node* pad = engine.CreateNode("pad");
  pad->SetLocalScale({10.0f, 10.0f, 1.0f});  // pixels 50..150 x 0..100
  auto* stick = pad->AddComponent<Gesture::TouchJoystick>();
  stick->radius = 20.0f;
  Node* knobNode = engine.CreateNode("knob", pad);
  knobNode->SetLocalPosition({0.25f, -0.25f, 0.5f});
  auto* knob = knobNode->AddComponent<Gesture::JoystickKnob>();
  knob->travel = 2.0f;
  // The first frame lets the knob find the joystick on its parent and take its resting place as
  // home. The checks below measure from there.
  engine.RunFrame(0.1);
  EXPECT_EQ(knob->Followed(), stick);
  EXPECT_EQ(knob->home.x, 0.25f);

  Input& input = engine.GetInput();
  input.BeginTouch(1, {100.0f, 50.0f});
  engine.RunFrame(0.1);
  input.MoveTouch(1, {110.0f, 50.0f});  // half the radius to the right
  engine.RunFrame(0.1);
  // Half the axis times a travel of 2 is 1 unit, added to the home at 0.25. It counts in the pad's
  // local units, so the pad's scale of 10 does not enter.
  EXPECT_NEAR(knobNode->LocalPosition().x, 1.25f, 1e-5f);
  EXPECT_NEAR(knobNode->LocalPosition().y, -0.25f, 1e-5f);
  EXPECT_EQ(knobNode->LocalPosition().z, 0.5f);
  input.EndTouch(1, {110.0f, 50.0f});
  engine.RunFrame(0.1);
  EXPECT_EQ(knobNode->LocalPosition().x, 0.25f);

  Node* other = engine.CreateNode("other");
  auto* chosen = other->AddComponent<Gesture::TouchJoystick>();
  // A handle notices when its target is destroyed, where a plain pointer would dangle.
  knob->joystick = Handle<Gesture::TouchJoystick>(chosen);
  EXPECT_EQ(knob->Followed(), chosen);
  engine.DestroyNow(*other);
  // The fallback works straight after the destruction, before any frame. The frame that follows
  // runs with the dead handle still in the field.
  EXPECT_EQ(knob->Followed(), stick);
  engine.RunFrame(0.1);
}

}  // namespace
}  // namespace coil::test
