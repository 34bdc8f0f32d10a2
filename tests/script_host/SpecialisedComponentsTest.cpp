/*
 * Runs three script-backed components against small Lua classes and checks which callbacks arrive,
 * in what order and with what arguments. Each fixture registers its script in SetUp, the script's
 * functions write short notes to the static Recorder list, and the tests compare the notes after
 * direct calls or after engine frames. As that list is shared, a test with several stages empties
 * it between them. Scripts and settings have to be in place before the component that reads them
 * is added or enabled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/gesture/FingerDownDetector.h"
#include "engine/gesture/FingerHoverDetector.h"
#include "engine/gesture/FingerMotionDetector.h"
#include "engine/gesture/FingerUpDetector.h"
#include "engine/gesture/TapRecognizer.h"
#include "script/host/LuaHandComponent.h"
#include "script/host/LuaInputGestureComponent.h"
#include "script/host/LuaStateMachineComp.h"

namespace coil::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LuaHandComponentTest : public HostFixture {
protected:
  void SetUp() override {
    // Sets every field to a function noting the field's name.
    AddScript("game.Hand", R"(
      local Hand = class()
      function Hand:Awake()
        for _, field in ipairs(fields) do
          self.component[field] = function() Native.Test.Recorder.Note(field) end
        end
      end
      return Hand)");
    std::string fields = "fields = {";
    // The names come from Slots(), so a slot added there is covered without touching the script.
    // The list must exist before a component is added, because Awake loops over it at that moment.
    for (const auto& slot : LuaHandComponent::Slots()) fields += std::string("'") + slot.field + "',";
    Run(fields + "}");
  }
};

TEST_F(LuaHandComponentTest, EachAnimationEventCallsItsField) {
  auto* hand = AddLua<LuaHandComponent>(engine.CreateNode("hand"), "game.Hand");
  hand->OnCardToFinalPos();
  hand->OnPutToPos();
  hand->OnEvent20CallBack();
  EXPECT_THAT(Recorder::notes, ElementsAre("OnCPG_ToPos", "OnPut_ToPos", "OnExt_Event20"));
  Recorder::notes.clear();
  for (const auto& slot : LuaHandComponent::Slots()) EXPECT_TRUE(hand->SendAnimationEvent(slot.operation));
  // Checked before the loop so that every index below is valid for both lists. Together they show
  // that each operation reached its own field once, in slot order.
  ASSERT_EQ(Recorder::notes.size(), LuaHandComponent::kSlotCount);
  for (std::size_t i = 0; i < Recorder::notes.size(); ++i)
    EXPECT_EQ(Recorder::notes[i], LuaHandComponent::Slots()[i].field);
  EXPECT_FALSE(hand->SendAnimationEvent("OnNothing"));
}

TEST_F(LuaHandComponentTest, EventsOfTheAnimatorOnItsNodeReachIt) {
  Node* node = engine.CreateNode("hand");
  auto clip = std::make_shared<AnimationClip>("deal", 1.0f, false);
  // The event sits at 0.5 s and ten frames of 0.1 s run well past it, so a single note means it
  // fired once. The script component is found because it shares the node with the animator.
  clip->AddEvent({0.5f, "OnCardToFinalPos"});
  auto controller = std::make_shared<AnimatorController>("hand");
  controller->AddState("deal", clip);
  node->AddComponent<Animator>()->SetController(controller);
  AddLua<LuaHandComponent>(node, "game.Hand");
  engine.RunFrames(10, 0.1);
  EXPECT_THAT(Recorder::notes, ElementsAre("OnCPG_ToPos"));
}

TEST_F(LuaHandComponentTest, DestructionEmptiesAllFields) {
  auto* hand = AddLua<LuaHandComponent>(engine.CreateNode("hand"), "game.Hand");
  // Asserted first, since the empty fields checked after DestroyNow would prove nothing if Awake
  // had never filled them.
  ASSERT_TRUE(hand->OnHuDong_Audio);
  hand->DestroyNow();
  for (const auto& slot : LuaHandComponent::Slots()) EXPECT_FALSE(hand->*slot.member) << slot.field;
  hand->OnHuDongAudio();
  EXPECT_THAT(Recorder::notes, IsEmpty());
}

class LuaInputGestureComponentTest : public HostFixture {
protected:
  void SetUp() override {
    // A 10 x 10 world-unit node seen by a camera that maps it to pixels 0..100.
    engine.GetInput().SetScreenSize(200, 100);
    auto* camera = engine.CreateNode("camera")->AddComponent<Camera>();
    // Half the view height is 5 units, so 100 pixels of height show 10 units, 10 pixels each, and
    // the 200-pixel width shows x from -10 to 10. The node is 10 wide around x = -5 and so ends at
    // x = 0, which is pixel 100; a touch at pixel 150 is off it.
    camera->SetOrthographicSize(5.0f);
    camera->SetMain(true);
    node = engine.CreateNode("pad");
    node->SetLocalPosition({-5.0f, 0.0f, 0.0f});
    node->SetLocalScale({10.0f, 10.0f, 1.0f});
    AddScript("game.Pad", R"(
      local Pad = class()
      local function noting(kind) return function(e) Native.Test.Recorder.Note(kind .. ':' .. e.fingerIndex) end end
      function Pad:Awake()
        local c = self.component
        c.OnFingerDown, c.OnFingerUp, c.OnFingerClick = noting('down'), noting('up'), noting('tap')
        c.OnFingerMove = function(e) Native.Test.Recorder.Note('move' .. e.phase) end
        c.OnFingerStationary = function(e) Native.Test.Recorder.Note('rest' .. e.phase) end
        c.OnFingerHover = function(e) Native.Test.Recorder.Note('hover' .. e.phase .. ':' .. e.selection.name) end
      end
      return Pad)");
  }

  // Must run before the gesture component's first frame, when it looks for detectors. The notes
  // expected within one frame follow the order here: tap before up, up before motion, motion
  // before hover.
  void AddDetectors() {
    node->AddComponent<Gesture::TapRecognizer>();
    node->AddComponent<Gesture::FingerDownDetector>();
    node->AddComponent<Gesture::FingerUpDetector>();
    node->AddComponent<Gesture::FingerMotionDetector>();
    node->AddComponent<Gesture::FingerHoverDetector>();
  }

  // Returns the notes of this one frame: std::exchange hands the list over and leaves an empty
  // one, so the expectations do not pile up.
  std::vector<std::string> Frame(double seconds = 0.1) {
    engine.RunFrame(seconds);
    return std::exchange(Recorder::notes, {});
  }

  Node* node = nullptr;
};

TEST_F(LuaInputGestureComponentTest, ForwardsEveryDetectorsEventsToItsFields) {
  AddDetectors();
  auto* gestures = AddLua<LuaInputGestureComponent>(node, "game.Pad");
  engine.RunFrame(0.1);  // starts: subscribes

  Input& input = engine.GetInput();
  input.BeginTouch(3, {50.0f, 50.0f});
  // The digit is the phase. For rest and move, 0 is the beginning, 1 the continuation and 2 the
  // end; hover has 0 for entering the node and 1 for leaving it.
  EXPECT_THAT(Frame(), ElementsAre("down:3", "hover0:pad"));
  EXPECT_THAT(Frame(), ElementsAre("rest0"));
  EXPECT_THAT(Frame(), ElementsAre("rest1"));
  input.MoveTouch(3, {80.0f, 50.0f});
  // The 30-pixel move ends the rest before it begins the motion, both in the same frame.
  EXPECT_THAT(Frame(), ElementsAre("rest2", "move0"));
  input.MoveTouch(3, {150.0f, 50.0f});
  EXPECT_THAT(Frame(), ElementsAre("move1", "hover1:pad"));
  input.EndTouch(3, {150.0f, 50.0f});
  // The finger left the pad one frame earlier, so lifting it brings no second hover1, and after
  // 100 pixels of travel it is no tap.
  EXPECT_THAT(Frame(), ElementsAre("up:3", "move2"));

  input.BeginTouch(4, {20.0f, 20.0f});
  // The result is dropped so that the down and hover notes stay out of the next comparison. Finger
  // 4 then shifts by only 2 and 1 pixels, which still counts as a tap, and lifting it over the pad
  // ends the hover.
  Frame();
  input.EndTouch(4, {22.0f, 21.0f});
  EXPECT_THAT(Frame(), ElementsAre("tap:4", "up:4", "hover1:pad"));

  gestures->Dispose();
  EXPECT_FALSE(gestures->OnFingerDown);
  input.BeginTouch(5, {50.0f, 50.0f});
  EXPECT_THAT(Frame(), IsEmpty()) << "the subscriptions stay but find empty fields";
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(LuaInputGestureComponentTest, MissingDetectorsAreReported) {
  node->AddComponent<Gesture::FingerDownDetector>();
  AddLua<LuaInputGestureComponent>(node, "game.Pad");
  engine.RunFrame(0.1);
  EXPECT_TRUE(
      HasLogContaining("\"pad\" has no TapRecognizer, FingerUpDetector, FingerMotionDetector, FingerHoverDetector"));
  // The detector that is present keeps working although the others were reported missing.
  engine.GetInput().BeginTouch(1, {50.0f, 50.0f});
  EXPECT_THAT(Frame(), ElementsAre("down:1"));
}

class LuaStateMachineCompTest : public HostFixture {
protected:
  void SetUp() override {
    AddScript("game.Exit", R"(
      local Exit = class()
      function Exit:OnStateExit(animator, info, layer)
        Native.Test.Recorder.Note(animator.node.name .. ':' .. tostring(info:IsName('open')) .. ':' .. layer)
      end
      return Exit)");
    auto controller = std::make_shared<AnimatorController>("door");
    // "open" is added first and is the state the animator is in when a test begins, so playing
    // "shut" is an exit from it.
    controller->AddState("open", std::make_shared<AnimationClip>("open", 1.0f, false));
    controller->AddState("shut", std::make_shared<AnimationClip>("shut", 1.0f, false));
    Node* node = engine.CreateNode("door");
    // Kept inactive during setup, because the behaviour makes its script table on being enabled
    // and needs its script name by then.
    node->SetActive(false);
    animator = node->AddComponent<Animator>();
    animator->SetController(controller);
    behaviour = node->AddComponent<LuaStateMachineComp>();
    behaviour->luaScriptName = "game.Exit";
    behaviour->stateName = "open";
    node->SetActive(true);
  }

  Animator* animator = nullptr;
  LuaStateMachineComp* behaviour = nullptr;
};

TEST_F(LuaStateMachineCompTest, LeavingItsStateCallsOnStateExitWithTheStateInformation) {
  ASSERT_TRUE(behaviour->luaScriptObj().IsSet());
  animator->Play("shut");
  // This leaves "shut", which is not the behaviour's stateName, and so adds no note.
  animator->Play("open");
  EXPECT_THAT(Recorder::notes, ElementsAre("door:true:0")) << "only the exit of its own state";
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(LuaStateMachineCompTest, EveryEnableMakesAFreshTableAndDisableReleasesIt) {
  const Script::LuaTableRef first = behaviour->luaScriptObj();
  behaviour->SetEnabled(false);
  EXPECT_FALSE(behaviour->luaScriptObj().IsSet());
  animator->Play("shut");
  EXPECT_THAT(Recorder::notes, IsEmpty()) << "a disabled behaviour hears nothing";
  behaviour->SetEnabled(true);
  ASSERT_TRUE(behaviour->luaScriptObj().IsSet());
  EXPECT_NE(behaviour->luaScriptObj().Pointer(), first.Pointer()) << "a new table from the bootstrap";
}

TEST_F(LuaStateMachineCompTest, WithoutANameThereIsNoTable) {
  behaviour->SetEnabled(false);
  // Cleared while the behaviour is off, since the name takes effect at the next enable. Without a
  // table, leaving "open" calls nothing.
  behaviour->luaScriptName.clear();
  behaviour->SetEnabled(true);
  EXPECT_FALSE(behaviour->luaScriptObj().IsSet());
  animator->Play("shut");
  EXPECT_THAT(Recorder::notes, IsEmpty());
}

}  // namespace
}  // namespace coil::test
