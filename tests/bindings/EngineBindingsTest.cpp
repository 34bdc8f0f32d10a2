/*
 * Drives engine objects from Lua chunks and checks the result in C++, or changes the engine in C++
 * and reads it back from Lua. RunLua gives an empty string when a chunk succeeds and the error
 * text when it fails, so an assert inside a chunk shows up as a mismatch against "". Names that a
 * chunk assigns without local are globals, and later chunks of the same test use them to reach the
 * same objects after frames have run or objects have died.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "BindingsFixture.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

namespace coil::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

using EngineBindingsTest = BindingsTest;

TEST_F(EngineBindingsTest, ScriptsFindMoveAndEquipANode) {
  Node* root = engine.CreateNode("Board");
  Node* piece = engine.CreateNode("piece", engine.CreateNode("row", root));
  // Moving the root after its children exist gives them a parent offset, so the world position set
  // by the chunk differs from the local one it reads back.
  root->SetPosition({10, 0, 0});

  ASSERT_EQ(RunLua(R"(
    local piece = Native.Node.Find("Board/row/piece")
    piece.position = Native.Vector3(12, 5, 0)
    piece.localEulerAngles = Native.Vector3(0, 0, 90)
    local renderer = piece:AddComponent("SpriteRenderer")
    renderer.sortingOrder = 7
    renderer.color = Native.Color(1, 0, 0, 0.5)
    assert(piece:GetComponent("SpriteRenderer") == renderer)
    assert(renderer.node == piece and renderer.className == "SpriteRenderer")
    local board = Native.Node.Find("Board")
    assert(board.childCount == 1 and board:GetChild(0):Find("piece") == piece)
    assert(piece.localPosition == Native.Vector3(2, 5, 0))
  )"),
            "");

  // World (12, 5, 0) less the root's (10, 0, 0) leaves (2, 5, 0); the row node between them adds
  // no offset.
  EXPECT_EQ(piece->LocalPosition(), Vector3(2, 5, 0));
  EXPECT_FLOAT_EQ(piece->LocalEulerAngles().z, 90.0f);
  auto* renderer = piece->GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->SortingOrder(), 7);
  EXPECT_EQ(renderer->GetColor(), Color(1, 0, 0, 0.5f));
}

TEST_F(EngineBindingsTest, DestroyedNodesAndComponentsAnswerNullAndRefuseCalls) {
  Node* node = engine.CreateNode("doomed");
  node->AddComponent<Camera>();
  ASSERT_EQ(RunLua(R"(
    node = Native.Node.Find("doomed")
    camera = node:GetComponent("Camera")
    assert(not Native.isNull(node) and not Native.isNull(camera))
  )"),
            "");

  node->DestroyNow();

  EXPECT_TRUE(Eval<bool>("Native.isNull(node) and Native.isNull(camera)"));
  // Reading a property of a dead object raises an error just as assigning one does, and the
  // message names the class of the handle.
  EXPECT_THAT(RunLua("return node.name"), EndsWith("Node: the object has been destroyed"));
  EXPECT_THAT(RunLua("camera.orthographicSize = 3"), EndsWith("Camera: the object has been destroyed"));
}

TEST_F(EngineBindingsTest, ValueTypesHaveTheirOperators) {
  // Colours are not clamped: an omitted alpha is 1, so doubling it or adding two opaque colours
  // gives 2. A rectangle contains its far edge, so (2, 1) is inside a 2 by 1 rectangle and (2.5,
  // 1) is not. The rotation checks allow for floating-point rounding.
  const char* checks[] = {
      "Native.Color(0.5, 0.5, 0.5) * 2 == Native.Color(1, 1, 1, 2)",
      "Native.Color.red + Native.Color.green == Native.Color(1, 1, 0, 2)",
      "tostring(Native.Color(1, 0, 0)) == 'RGBA(1, 0, 0, 1)'",
      "Native.Rect(0, 0, 2, 1):Contains(Native.Vector2(2, 1))",
      "not Native.Rect(0, 0, 2, 1):Contains(Native.Vector2(2.5, 1))",
      "Native.Rect.MinMaxRect(1, 2, 4, 6).size == Native.Vector2(3, 4)",
      "(Native.Quaternion.Euler(0, 0, 90) * Native.Vector3(1, 0, 0) - Native.Vector3(0, 1, 0)).magnitude < 1e-6",
      "math.abs(Native.Quaternion.AngleAxis(30, Native.Vector3(0, 0, 1)).eulerAngles.z - 30) < 1e-4",
  };
  for (const char* check : checks) EXPECT_TRUE(Eval<bool>(check)) << check;
}

TEST_F(EngineBindingsTest, TimeAndInputReadTheCurrentEngine) {
  // The frames run before the input is set: with no frame after it, the key still counts as just
  // pressed and the touch is still in its Began phase. Three frames of 0.25 s add up to exactly
  // 0.75.
  engine.RunFrames(3, 0.25);
  Input& input = engine.GetInput();
  input.SetKey(KeyCode::A, true);
  input.BeginTouch(4, {30, 40});
  input.SetMousePosition({5, 6});

  EXPECT_EQ(Eval<int>("Native.Time.frameCount"), 3);
  EXPECT_DOUBLE_EQ(Eval<double>("Native.Time.time"), 0.75);
  EXPECT_TRUE(Eval<bool>("Native.Input.GetKeyDown(Native.KeyCode.A) and Native.Input.GetKey(Native.KeyCode.A)"));
  EXPECT_FALSE(Eval<bool>("Native.Input.GetKey(Native.KeyCode.B)"));
  // GetTouch counts from 0, while touches is read from index 1, as Lua lists are.
  EXPECT_TRUE(Eval<bool>("Native.Input.touchCount == 1 and Native.Input.GetTouch(0).fingerId == 4"));
  EXPECT_TRUE(Eval<bool>("Native.Input.touches[1].phase == Native.TouchPhase.Began"));
  EXPECT_TRUE(Eval<bool>("Native.Input.mousePosition == Native.Vector3(5, 6, 0)"));

  ASSERT_EQ(RunLua("Native.Time.timeScale = 0.5"), "");
  EXPECT_FLOAT_EQ(engine.TimeScale(), 0.5f);
  EXPECT_THAT(RunLua("Native.Input.GetKey('a')"), HasSubstr("Input.GetKey: argument 1 expected number, got string"));
}

// A script's function gets the touch joystick's move records, and the knob
// it added follows the stick. 200 x 100 pixels over world -10..10 x -5..5;
// the pad covers pixels 50..150 x 0..100.
TEST_F(EngineBindingsTest, ScriptFunctionsGetTheTouchJoysticksMoves) {
  engine.GetInput().SetScreenSize(200, 100);
  auto* camera = engine.CreateNode("camera")->AddComponent<Camera>();
  // A half-height of 5 over 100 pixels makes 10 pixels a world unit, so the pad's scale of 10
  // spans 100 pixels.
  camera->SetOrthographicSize(5.0f);
  camera->SetMain(true);
  ASSERT_EQ(RunLua(R"(
    local pad = Native.Node.Create("pad", nil)
    pad.localScale = Native.Vector3(10, 10, 1)
    local stick = pad:AddComponent("Gesture.TouchJoystick")
    stick.radius = 20
    moves = {}
    stick:AddOnMove(function(move) moves[#moves + 1] = move end)
    knob = Native.Node.Create("knob", pad):AddComponent("Gesture.JoystickKnob")
    knob.travel = 0.5
  )"),
            "");
  Input& input = engine.GetInput();
  input.BeginTouch(2, {100.0f, 50.0f});
  // A frame after each change of the touch lets the stick report the begin and the move as two
  // records.
  engine.RunFrame(0.1);
  input.MoveTouch(2, {80.0f, 50.0f});  // a full axis to the left
  engine.RunFrame(0.1);
  EXPECT_TRUE(Eval<bool>("#moves == 2 and moves[1].phase == Native.Gesture.JoystickPhase.Began"));
  EXPECT_TRUE(Eval<bool>("moves[2].axis.x == -1 and moves[2].angle == 180 and moves[2].fingerIndex == 2"));
  // Axis -1 times the knob's travel of 0.5.
  EXPECT_TRUE(Eval<bool>("knob.node.localPosition.x == -0.5"));
  input.EndTouch(2, {80.0f, 50.0f});
  engine.RunFrame(0.1);
  EXPECT_TRUE(Eval<bool>("moves[3].phase == Native.Gesture.JoystickPhase.Ended and knob.node.localPosition.x == 0"));
  // Errors raised in callbacks while a frame runs have no RunLua result to come back through, so
  // they are looked for here. front() is evaluated just when the check fails, and then the list
  // has an entry.
  EXPECT_TRUE(scriptErrors.empty()) << scriptErrors.front();
}

TEST_F(EngineBindingsTest, TweensTakeTheirSettingsAndScriptCallbacks) {
  engine.CreateNode("turret");
  ASSERT_EQ(RunLua(R"(
    local turret = Native.Node.Find("turret")
    done = 0
    tween = Native.Common.DOLookAt(turret, Native.Vector3(10, 0, 0), 0.5)
        :SetDelay(0.1):SetEase("OutQuad"):SetLoops(2, Native.LoopType.Yoyo)
        :OnComplete(function() done = done + 1 end)
    killed = Native.Common.DOLookAt(turret, Native.Vector3(0, 10, 0), 0.5)
        :OnComplete(function() done = done + 100 end)
    killed:Kill()
    assert(tween.isAlive and not killed.isAlive and tween.loops == 2)
  )"),
            "");

  // 3 s in all, well past the 0.1 s delay and the two loops of 0.5 s.
  engine.RunFrames(30, 0.1);

  // One completion for the whole tween, not one a loop; the killed tween would have added 100.
  EXPECT_EQ(Eval<int>("done"), 1);
  EXPECT_FALSE(Eval<bool>("tween.isAlive"));
  EXPECT_THAT(RunLua("tween:SetEase('Sideways')"), HasSubstr("Tween.SetEase: unknown ease 'Sideways'"));
}

TEST_F(EngineBindingsTest, EngineLogWritesEachSeverity) {
  ASSERT_EQ(RunLua(R"(
    Native.EngineLog.Warning("careful")
    Native.EngineLog.Error("broken")
    Native.EngineLog.Write(Native.LogType.Error, "written")
  )"),
            "");
  // The warning is absent from the list, and Write with LogType.Error lands there just as Error
  // does.
  EXPECT_THAT(log.Errors(), ::testing::ElementsAre("broken", "written"));
}

}  // namespace
}  // namespace coil::test
