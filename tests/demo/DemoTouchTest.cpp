// The demo's lobby and match worked by touch, in this process: a tap on a
// row of the leaderboard selects it, Play starts a match, and a finger on the
// on-screen stick steers the hero.
#include <gtest/gtest.h>

#include <string>

#include "DemoRunFixture.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "ui/Joystick.h"
#include "ui/ScrollList.h"
#include "ui/ScrollListItem.h"

namespace coil::test {
namespace {

class DemoTouchTest : public DemoRunFixture {
protected:
  void EditOptions(std::string& optionsJson) override {
    const std::string window = "\"lobby\":\"window\"";
    const std::size_t at = optionsJson.find(window);
    ASSERT_NE(at, std::string::npos) << optionsJson;
    optionsJson.replace(at, window.size(), "\"lobby\":\"always\"");
  }

  Engine& GetEngine() { return run->GetEngine(); }
  // Where a node's rectangle (its centre, plus offset) is on the screen.
  Vector2 ScreenPointOf(const Node& node, Vector2 offset = {}) {
    const auto corners = node.GetComponent<UI::RectTransform>()->WorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Camera* camera = Camera::Of(*GetEngine().Find("RUV/UI/UICamera"));
    const Vector3 screen = camera->WorldToScreenPoint(centre);
    return Vector2{screen.x, screen.y} + offset;
  }
  void Tap(Vector2 at) {
    GetEngine().GetInput().BeginTouch(0, at);
    GetEngine().RunFrame(kDemoFrameTime);
    GetEngine().GetInput().EndTouch(0, at);
    GetEngine().RunFrame(kDemoFrameTime);
  }
};

TEST_F(DemoTouchTest, ATapSelectsARowAndTheStickSteersTheHero) {
  Engine& engine = GetEngine();
  engine.RunFrames(5, kDemoFrameTime);
  Node* content = engine.Find("Screens/Lobby/View/List");
  ASSERT_NE(content, nullptr) << "the lobby is open";
  auto* list = content->GetComponent<Components::ScrollList>();
  ASSERT_NE(list, nullptr);
  const int mine = list->SelectedIndex();
  ASSERT_GE(mine, 0) << "the player's entry is selected";

  // The seventh pooled row is in view, below the selected one.
  Node& row = list->PooledAt(6)->GetNode();
  const int tapped = row.GetComponent<Components::ScrollList::Item>()->Index();
  ASSERT_NE(tapped, mine);
  Tap(ScreenPointOf(row));
  EXPECT_EQ(list->SelectedIndex(), tapped);
  EXPECT_TRUE(row.GetComponent<Components::ScrollList::Item>()->IsSelected());
  EXPECT_FALSE(list->GetScrollItemByIndex(mine)->IsSelected()) << "one row shows selected";

  ASSERT_TRUE(Run("DemoSession.lobby:Play()"));
  engine.RunFrames(3, kDemoFrameTime);
  Node* stick = engine.Find("Screens/Controls/Stick");
  ASSERT_NE(stick, nullptr) << "the match has its controls";
  ASSERT_NE(stick->GetComponent<Joystick>(), nullptr);
  // A finger down on the knob, then straight up: the scripts' heading 90
  // (they count from +x, anticlockwise).
  const Vector2 knob = ScreenPointOf(*stick->Find("Knob"));
  engine.GetInput().BeginTouch(3, knob);
  engine.RunFrame(kDemoFrameTime);
  engine.GetInput().MoveTouch(3, knob + Vector2{0, 80});
  engine.RunFrames(90, kDemoFrameTime);
  EXPECT_TRUE(Run("local h = DemoSession.match.hero assert(not h.alive or math.abs(h.heading - 90) < 2, "
                  "'heading ' .. h.heading)"));
  EXPECT_TRUE(Run("assert(DemoSession.match.touch.steering)"));
  engine.GetInput().EndTouch(3, knob + Vector2{0, 80});
  engine.RunFrame(kDemoFrameTime);
  EXPECT_TRUE(Run("assert(not DemoSession.match.touch.steering)"));
}

}  // namespace
}  // namespace coil::test
