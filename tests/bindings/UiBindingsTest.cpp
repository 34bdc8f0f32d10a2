/*
 * Evaluates short Lua expressions against a small node tree to check the lookup of nodes and
 * components, the setting of transforms and the visiting and destroying of children. The fixture's
 * constructor builds the tree in C++ and then publishes its root as the Lua global panel, which
 * the expressions of the tests start from. Lookups that find nothing must yield nil, while a wrong
 * argument type must end in an error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "BindingsFixture.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace coil::test {
namespace {

using ::testing::HasSubstr;

class UiBindingsTest : public BindingsTest {
 protected:
  UiBindingsTest() {
    panel = engine.CreateNode("panel");
    Node* bar = engine.CreateNode("bar", panel);
    engine.CreateNode("first", bar)->AddComponent<UI::Image>();
    engine.CreateNode("button", engine.CreateNode("second", bar))->AddComponent<SpriteRenderer>();
    ExpectOk(RunLua("panel = Native.Node.Find('panel')"));
  }
  // The ASSERT macros expand to a return statement, which a constructor may not contain, so the
  // check is in a void helper.
  static void ExpectOk(const std::string& error) { ASSERT_EQ(error, ""); }

  Node* panel = nullptr;
};

TEST_F(UiBindingsTest, FindsNodesByPathAndByNameBothAsStaticsAndAsNodeMethods) {
  const char* checks[] = {
      "Native.Halden.GameObjectExt.FindGO(panel, '') == panel",
      "Native.Halden.GameObjectExt.FindGO(panel, 'panel') == panel",
      "Native.Halden.GameObjectExt.FindGO(panel, 'bar/second/button').name == 'button'",
      "panel:FindGO('bar/first').name == 'first'",
      "panel:FindGO('bar/none') == nil",
      "panel:FindGOInChild('button') == panel:FindGO('bar/second/button')",
      "Native.Halden.GameObjectExt.FindGO(nil, 'bar') == nil",
  };
  for (const char* check : checks) EXPECT_TRUE(Eval<bool>(check)) << check;
}

TEST_F(UiBindingsTest, FindsComponentsByClassTableOrRegisteredName) {
  const char* checks[] = {
      "getmetatable(Native.Halden.GameObjectExt.FindComp(panel, 'bar/first', Native.UI.Image)) == 'UI.Image'",
      "panel:FindComp('bar/first', 'UI.Image') == panel:FindComp('bar/first', Native.UI.Image)",
      "panel:FindComp('bar/first', Native.SpriteRenderer) == nil",
      "panel:FindCompInChild('button', Native.SpriteRenderer).node.name == 'button'",
      "panel:FindComp('bar/none', Native.UI.Image) == nil",
      "panel:FindComp('bar/first', 'ui.NoSuchScript') == nil",
  };
  for (const char* check : checks) EXPECT_TRUE(Eval<bool>(check)) << check;
  // A number is neither a class table nor a name and is refused with an error, unlike the unknown
  // name above, which gives nil.
  EXPECT_THAT(RunLua("panel:FindComp('bar/first', 3)"),
              HasSubstr("Halden.GameObjectExt.FindComp: argument 3 expected component class, got number"));
  EXPECT_THAT(RunLua("panel:FindComp('bar/first', Native.Color)"),
              HasSubstr("argument 3 expected component class, got class Color"));
}

TEST_F(UiBindingsTest, SetsTransformsAndVisitsChildren) {
  // The arguments are x, y, the turn about z in degrees and one scale for the three axes. names
  // stays a Lua global so that the later Eval can read it.
  ASSERT_EQ(RunLua(R"(
    local bar = panel:FindGO('bar')
    bar:SetSnakeTRS(1, 2, 90, 0.5)
    assert(bar.localPosition == Native.Vector3(1, 2, 0) and bar.localScale == Native.Vector3(0.5, 0.5, 0.5))
    assert(math.abs(bar.localEulerAngles.z - 90) < 1e-4)
    names = {}
    Native.Halden.GameObjectExt.ForeachChild(bar, function(child) names[#names + 1] = child.name end)
    panel:DestroyAllChild()
  )"),
            "");
  EXPECT_EQ(Eval<std::string>("table.concat(names, ',')"), "first,second");
  EXPECT_EQ(panel->ChildCount(), 0u);
}

}  // namespace
}  // namespace coil::test
