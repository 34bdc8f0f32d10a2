#include "ui/ItemGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "ui/UIIphonexScale.h"

namespace coil {
namespace {

class ItemGroupTest : public ::testing::Test {
protected:
  void SetUp() override { engine.MakeCurrent(); }

  // Children named after names, then the group (so it arranges them at once).
  ItemGroup* Group(const std::vector<std::string>& names) {
    for (const auto& name : names) engine.CreateNode(name, parent);
    return parent->AddComponent<ItemGroup>();
  }
  std::vector<bool> Active() const {
    std::vector<bool> active;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) active.push_back(parent->Child(i)->ActiveSelf());
    return active;
  }
  float X(std::size_t i) const { return parent->Child(i)->LocalPosition().x; }

  Engine engine;
  Node* parent = engine.CreateNode("group");
};

TEST_F(ItemGroupTest, SeparatorsShowOnlyBetweenRealItems) {
  struct Case {
    std::vector<std::string> children;
    std::vector<bool> active;
    std::vector<float> x;  // of the placed children, in order
  };
  const Case cases[] = {
      {{"A", "-", "B", "-"}, {true, true, true, false}, {0, 10, 20}},
      {{"A", "-", "-", "B"}, {true, true, false, true}, {0, 10, 20}},
      {{"-", "A", "B"}, {false, true, true}, {0, 10}},
  };
  for (const Case& c : cases) {
    Engine local;
    local.MakeCurrent();
    parent = local.CreateNode("group");
    for (const auto& name : c.children) local.CreateNode(name, parent);
    auto* group = parent->AddComponent<ItemGroup>();
    group->haveDivide = true;
    group->divideName = "-";
    group->gap = 10;
    group->RefreshPos();
    EXPECT_EQ(Active(), c.active) << c.children.size() << " children starting " << c.children[0];
    std::vector<float> placed;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      if (parent->Child(i)->ActiveSelf()) placed.push_back(X(i));
    }
    EXPECT_EQ(placed, c.x);
  }
}

TEST_F(ItemGroupTest, AlignmentsAlongEachAxis) {
  struct Case {
    ItemGroup::ChildAlignType align;
    std::vector<float> position;  // x for the x kinds, y for the y kinds
  };
  // FixedTotalSize 400 over 4 children: step 100, span 300.
  const Case cases[] = {
      {ItemGroup::ChildAlignType::XMiddleCenter, {-150, -50, 50, 150}},
      {ItemGroup::ChildAlignType::XLeft, {0, 100, 200, 300}},
      {ItemGroup::ChildAlignType::XRight, {-300, -200, -100, 0}},
      {ItemGroup::ChildAlignType::YMiddleCenter, {150, 50, -50, -150}},
      {ItemGroup::ChildAlignType::YTop, {0, -100, -200, -300}},
      {ItemGroup::ChildAlignType::YBottom, {300, 200, 100, 0}},
  };
  ItemGroup* group = Group({"a", "b", "c", "d"});
  for (std::size_t i = 0; i < 4; ++i) parent->Child(i)->SetLocalPosition({7, 9, 3});
  group->posType = ItemGroup::ItemPosType::FixedTotalSize;
  group->totalSize = 400;
  for (const Case& c : cases) {
    group->orderType = c.align;
    for (std::size_t i = 0; i < 4; ++i) parent->Child(i)->SetLocalPosition({7, 9, 3});
    group->RefreshPos();
    const bool alongY = c.align >= ItemGroup::ChildAlignType::YMiddleCenter;
    for (std::size_t i = 0; i < 4; ++i) {
      const Vector3 at = parent->Child(i)->LocalPosition();
      EXPECT_FLOAT_EQ(alongY ? at.y : at.x, c.position[i]) << static_cast<int>(c.align) << " child " << i;
      EXPECT_FLOAT_EQ(alongY ? at.x : at.y, alongY ? 7.0f : 9.0f) << "the other coordinate is kept";
      EXPECT_EQ(at.z, 0.0f);
    }
  }
}

TEST_F(ItemGroupTest, InactiveChildrenCountOnlyWhenAsked) {
  ItemGroup* group = Group({"a", "b", "c"});
  group->gap = 10;
  parent->Child(1)->SetActive(false);
  group->RefreshPos();
  EXPECT_EQ(X(2), 10.0f);
  group->cantianInactive = true;
  group->RefreshPos();
  EXPECT_EQ(X(1), 10.0f);
  EXPECT_EQ(X(2), 20.0f);
}

TEST_F(ItemGroupTest, FixedGraphicWithoutATargetStacksEveryChild) {
  ItemGroup* group = Group({"a", "b", "c"});
  group->posType = ItemGroup::ItemPosType::FixedGraphic;
  group->orderType = ItemGroup::ChildAlignType::XMiddleCenter;
  for (std::size_t i = 0; i < 3; ++i) parent->Child(i)->SetLocalPosition({5.0f * static_cast<float>(i), 0, 0});
  group->RefreshPos();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(X(i), 0.0f);
}

TEST(UIIphonexScaleTest, LongAndNarrowScreensAreEnlarged) {
  struct Case {
    int width, height;
    bool enlarged;
  };
  const Case cases[] = {{2340, 1080, true}, {1024, 768, true}, {1920, 1080, false}, {2160, 1080, true},
                        {1500, 1000, false}, {1280, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(UIIphonexScale::Enlarges(c.width, c.height), c.enlarged) << c.width << " x " << c.height;
  }
  Engine engine;
  engine.MakeCurrent();
  engine.GetInput().SetScreenSize(2340, 1080);
  Node* node = engine.CreateNode("panel");
  node->AddComponent<UIIphonexScale>();
  EXPECT_EQ(node->LocalScale(), Vector3(1.2f, 1.2f, 1.2f));
}

}  // namespace
}  // namespace coil
