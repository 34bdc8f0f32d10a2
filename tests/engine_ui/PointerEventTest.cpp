/*
 * Drives fingers over a canvas and checks which node a ray cast hits, and which pointer events
 * reach which nodes in what order. Recorder components on the targets write a line for an event
 * into the log of the running fixture, reached through one global pointer. A test usually presses,
 * clears the log, then moves or lifts, so that it compares the lines of one step alone. Points are
 * given as offsets from the screen centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"

namespace coil::test {
namespace {

// A global because recorders are made by AddComponent without arguments. The fixture points it at
// its log, and null means nothing is recorded.
std::vector<std::string>* g_eventLog = nullptr;

// Logs every pointer event it gets as "<node>.<event>".
class EventRecorder : public Component,
                      public UI::IPointerDownHandler,
                      public UI::IPointerUpHandler,
                      public UI::IPointerClickHandler,
                      public UI::IPointerEnterHandler,
                      public UI::IPointerExitHandler,
                      public UI::ISelectHandler,
                      public UI::IDeselectHandler,
                      public UI::IUpdateSelectedHandler,
                      public UI::IBeginDragHandler,
                      public UI::IDragHandler,
                      public UI::IEndDragHandler {
public:
  void OnPointerDown(const UI::PointerEventData&) override { Log("down"); }
  void OnPointerUp(const UI::PointerEventData&) override { Log("up"); }
  void OnPointerClick(const UI::PointerEventData&) override { Log("click"); }
  void OnPointerEnter(const UI::PointerEventData&) override { Log("enter"); }
  void OnPointerExit(const UI::PointerEventData&) override { Log("exit"); }
  void OnSelect() override { Log("select"); }
  void OnDeselect() override { Log("deselect"); }
  void OnUpdateSelected() override { Log("updateSelected"); }
  void OnBeginDrag(const UI::PointerEventData&) override { Log("beginDrag"); }
  void OnDrag(const UI::PointerEventData&) override { Log("drag"); }
  void OnEndDrag(const UI::PointerEventData&) override { Log("endDrag"); }

private:
  void Log(const char* what) {
    if (g_eventLog != nullptr) g_eventLog->push_back(Name() + "." + what);
  }
};

// Logs clicks only, so a parent can show where clicks bubble to.
class ClickRecorder : public Component, public UI::IPointerClickHandler {
public:
  void OnPointerClick(const UI::PointerEventData&) override {
    if (g_eventLog != nullptr) g_eventLog->push_back(Name() + ".click");
  }
};

class PointerEventTest : public UiFixture {
protected:
  PointerEventTest() { g_eventLog = &log; }
  // The engine lives longer than this fixture's log, so the pointer is cleared first and events
  // sent to recorders during teardown are dropped.
  ~PointerEventTest() override { g_eventLog = nullptr; }

  std::string Hit(Vector2 at) {
    const Node* node = events->Raycast(at);
    return node != nullptr ? node->Name() : "none";
  }
  // The log without the per-frame update-selected lines.
  std::vector<std::string> Events() const {
    // A selected node gets an update line as frames run, so their number depends on the frames
    // taken; leaving them out keeps the expected lists to the effects of input.
    std::vector<std::string> out;
    for (const std::string& line : log) {
      if (line.find("updateSelected") == std::string::npos) out.push_back(line);
    }
    return out;
  }

  std::vector<std::string> log;
};

TEST_F(PointerEventTest, HitsTheGraphicDrawnOnTopFirst) {
  UI::RectTransform* back = MakeTarget("back", 0, 0, 200, 200);
  MakeTarget("front", 50, 0, 100, 100);  // a later sibling draws over back
  MakeTarget("child", -50, 0, 40, 40, &back->GetNode());
  EXPECT_EQ(Hit(Screen(60, 0)), "front");
  EXPECT_EQ(Hit(Screen(-50, 0)), "child");
  EXPECT_EQ(Hit(Screen(-80, 80)), "back");
  EXPECT_EQ(Hit(Screen(300, 0)), "none");

  // A canvas with a higher sorting order draws over the first one.
  Node* overNode = engine.CreateNode("Over");
  overNode->AddComponent<UI::RectTransform>();
  auto* over = overNode->AddComponent<Canvas>();
  over->SetMode(Canvas::RenderMode::ScreenSpaceOverlay);
  over->SetSortingOrder(5);
  overNode->AddComponent<UI::CanvasScaler>();
  MakeTarget("popup", -50, 0, 50, 50, overNode);
  EXPECT_EQ(Hit(Screen(-50, 0)), "popup");
  // No frame runs between this call and the ray cast, so the new order must count at once; at -5
  // the popup falls behind the first canvas.
  over->SetSortingOrder(-5);
  EXPECT_EQ(Hit(Screen(-50, 0)), "child");
}

TEST_F(PointerEventTest, SkipsWhatTakesNoHitsAndWhatAMaskHides) {
  MakeTarget("back", 0, 0, 400, 400);
  UI::RectTransform* glass = MakeTarget("glass", 0, 0, 100, 100);
  glass->GetNode().GetComponent<UI::Image>()->SetRaycastTarget(false);
  EXPECT_EQ(Hit(Screen(0, 0)), "back");

  UI::RectTransform* viewport = MakeRect("viewport", 0, 100, 100, 50);
  viewport->GetNode().AddComponent<UI::Mask>();
  MakeTarget("row", 0, 40, 100, 100, &viewport->GetNode());
  // The mask spans y 75 to 125, so 110 is in both row and mask, while 130 is cut off and falls
  // through to back.
  EXPECT_EQ(Hit(Screen(0, 110)), "row");
  // The row reaches up to 140 but the mask ends at 125.
  EXPECT_EQ(Hit(Screen(0, 130)), "back");

  glass->GetNode().SetActive(false);
  viewport->GetNode().SetActive(false);
  EXPECT_EQ(Hit(Screen(0, 110)), "back");
}

TEST_F(PointerEventTest, ATapEntersPressesSelectsReleasesClicksAndExits) {
  UI::RectTransform* panel = MakeTarget("panel", 0, 0, 400, 400);
  UI::RectTransform* button = MakeTarget("button", 0, 0, 100, 50, &panel->GetNode());
  button->GetNode().AddComponent<EventRecorder>();
  panel->GetNode().AddComponent<EventRecorder>();

  Down(Screen(10, 10));
  // Entering covers the hit node and then its parent, but the press stops at the first node that
  // handles it, so the panel gets no down.
  EXPECT_EQ(Events(), (std::vector<std::string>{"button.enter", "panel.enter", "button.down", "button.select"}));
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"button.updateSelected"}));
  log.clear();
  Up(Screen(12, 10));
  // Moving 2 units stays under the drag threshold, so this still counts as a click. A lifted
  // finger hovers nowhere, so both nodes exit.
  EXPECT_EQ(Events(), (std::vector<std::string>{"button.up", "button.click", "button.exit", "panel.exit"}));
  EXPECT_EQ(events->Selected(), &button->GetNode());

  // Pressing the panel beside the button moves the selection there.
  log.clear();
  Down(Screen(150, 150));
  EXPECT_EQ(Events(), (std::vector<std::string>{"panel.enter", "panel.down", "button.deselect", "panel.select"}));
}

TEST_F(PointerEventTest, MovingOffTheButtonExitsAndLiftingThereDoesNotClick) {
  MakeTarget("panel", 0, 0, 400, 400)->GetNode().AddComponent<EventRecorder>();
  // A sibling of the panel, not a child: the panel is entered when the finger leaves the button,
  // whereas a parent would have been entered with the press.
  UI::RectTransform* button = MakeTarget("button", 0, 0, 100, 50);
  button->GetNode().AddComponent<EventRecorder>();
  events->SetDragThreshold(1000.0f);  // no drag: only hover changes

  Down(Screen(0, 0));
  log.clear();
  MoveTo(Screen(120, 0));
  EXPECT_EQ(Events(), (std::vector<std::string>{"button.exit", "panel.enter"}));
  log.clear();
  // The release goes to the node that was pressed, while a click needs press and lift on the same
  // node.
  Up(Screen(120, 0));
  EXPECT_EQ(Events(), (std::vector<std::string>{"button.up", "panel.exit"}));
}

TEST_F(PointerEventTest, ADragBeginsPastTheThresholdAndSuppressesTheClick) {
  UI::RectTransform* list = MakeTarget("list", 0, 0, 400, 400);
  list->GetNode().AddComponent<EventRecorder>();
  UI::RectTransform* row = MakeTarget("row", 0, 0, 400, 50, &list->GetNode());
  // The row handles clicks but no press or drag, so those go up to the list. The absence of
  // row.click from the expected lines shows that the drag cancelled it.
  row->GetNode().AddComponent<ClickRecorder>();

  Down(Screen(0, 0));
  log.clear();
  MoveTo(Screen(0, 5));  // below the threshold of 10
  EXPECT_TRUE(Events().empty());
  MoveTo(Screen(0, 15));
  MoveTo(Screen(0, 40));
  Up(Screen(0, 40));
  EXPECT_EQ(Events(), (std::vector<std::string>{"list.beginDrag", "list.drag", "list.drag", "list.up", "list.endDrag",
                                                "list.exit"}));
}

TEST_F(PointerEventTest, ACancelledTouchNeverClicks) {
  UI::RectTransform* button = MakeTarget("button", 0, 0, 100, 50);
  button->GetNode().AddComponent<EventRecorder>();
  Down(Screen(0, 0));
  log.clear();
  engine.GetInput().CancelTouch(0);
  engine.RunFrame(kFrame);
  EXPECT_EQ(Events(), (std::vector<std::string>{"button.up", "button.exit"}));
}

TEST_F(PointerEventTest, TwoFingersAreTrackedApart) {
  MakeTarget("left", -200, 0, 100, 100)->GetNode().AddComponent<EventRecorder>();
  MakeTarget("right", 200, 0, 100, 100)->GetNode().AddComponent<EventRecorder>();
  engine.GetInput().BeginTouch(1, Screen(-200, 0));
  engine.GetInput().BeginTouch(2, Screen(200, 0));
  engine.RunFrame(kFrame);
  log.clear();
  // Finger 2 lifts first although it began second; with one shared press state this would release
  // left.
  Up(Screen(200, 0), 2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"right.up", "right.click", "right.exit"}));
  log.clear();
  Up(Screen(-200, 0), 1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"left.up", "left.click", "left.exit"}));
}

TEST_F(PointerEventTest, AHandlerThatDestroysItsNodeEndsTheSequence) {
  UI::RectTransform* button = MakeTarget("button", 0, 0, 100, 50);
  auto* click = button->GetNode().AddComponent<UI::Button>();
  // The order matters: the button component, added first, gets the click first, so the recorder is
  // still waiting when the node is destroyed.
  button->GetNode().AddComponent<EventRecorder>();
  click->OnClick().AddListener([node = button->GetNode().GetHandle()] {
    if (Node* n = node.Get()) n->DestroyNow();
  });
  Tap(Screen(0, 0));
  // The button's click comes first and destroys the node: nothing reaches
  // the recorder after it, not even the exit.
  EXPECT_EQ(Events(), (std::vector<std::string>{"button.enter", "button.down", "button.select", "button.up"}));
  EXPECT_EQ(events->Selected(), nullptr);
}

TEST_F(PointerEventTest, ButtonsClickOnlyWhileInteractable) {
  auto* button = MakeTarget("button", 0, 0, 100, 50)->GetNode().AddComponent<UI::Button>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  Tap(Screen(0, 0));
  button->SetInteractable(false);
  Tap(Screen(0, 0));
  // Interactable again, so the third tap is stopped by the disabled component alone.
  button->SetInteractable(true);
  button->SetEnabled(false);
  Tap(Screen(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, HitsFollowTheCanvasScale) {
  canvas->SetScaleFactor(2.0f);
  scaler->SetScaleFactor(2.0f);
  engine.RunFrame(kFrame);
  // 100 canvas units to the right of the centre show 200 pixels right of it.
  MakeTarget("button", 100, 0, 50, 50);
  // At scale 2 the button covers 150 to 250 pixels right of the centre. Unscaled it would cover 75
  // to 125, so both checks fail if the hit test ignores the scale.
  EXPECT_EQ(Hit(Screen(200, 0)), "button");
  EXPECT_EQ(Hit(Screen(100, 0)), "none");
}

}  // namespace
}  // namespace coil::test
