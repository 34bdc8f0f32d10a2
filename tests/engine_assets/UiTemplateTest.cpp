/*
 * Checks that prefab fields reach the UI widgets, colliders and particle systems they describe.
 * Each test writes JSON through Write, which loads it as a NodeTemplate, and the successful ones
 * instantiate it in the fixture's engine and read the components back. Fields that name other
 * nodes must end up as pointers to components in the new tree, wherever those nodes stand in it.
 * Values of the wrong type or outside the allowed range fail the load with a message, while some
 * others, such as a fill amount, are clamped.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Collider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/EngineLogCapture.h"
#include "support/ResourceFolders.h"

namespace coil {
namespace {

class UiTemplateTest : public ::testing::Test {
protected:
  // Returns null when the template can't be loaded; the reason is then the last entry of
  // log.Errors(), where the tests look for it.
  std::shared_ptr<NodeTemplate> Write(const std::string& name, const std::string& json) {
    folders.WriteBuiltin(name + ".prefab", json);
    return BuiltinResources::Instance().LoadAs<NodeTemplate>(AssetKind::NodeTemplate, name);
  }

  test::EngineLogCapture log;
  test::ResourceFolders folders;
  Engine engine;
};

// A scroll view whose fields name nodes that come after it in the tree: the
// content below the viewport, the bar beside it, a toggle group on the root.
TEST_F(UiTemplateTest, WidgetsFindTheNodesTheirFieldsName) {
  // Node paths start at the node that holds the component. From Viewport, "Content" is a child and
  // "../Bar" a sibling; from Row, "../../.." climbs through Content and Viewport to the root with
  // the toggle group.
  auto list = Write("List", R"({
    "components": [{"class": "UI.RectTransform", "sizeDelta": [300, 200]},
                   {"class": "UI.ToggleGroup", "allowSwitchOff": true}],
    "children": [
      {"name": "Viewport", "components": [
         {"class": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0],
          "pivot": [0, 1], "anchoredPosition": [0, 0]},
         {"class": "UI.Image", "color": [0.2, 0.2, 0.2, 1], "raycastTarget": false},
         {"class": "UI.Mask", "showMaskGraphic": false},
         {"class": "UI.ScrollRect", "content": "Content", "horizontal": false, "movementType": "Clamped",
          "inertia": false, "verticalScrollbar": "../Bar"}],
       "children": [
         {"name": "Content", "components": [
            {"class": "UI.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "sizeDelta": [280, 600]},
            {"class": "UI.GridLayout", "cellSize": [280, 40], "spacing": [0, 4], "constraint": "FixedColumnCount",
             "constraintCount": 1, "startAxis": "Horizontal", "padding": [2, 3]}],
          "children": [
            {"name": "Row", "components": [
               {"class": "UI.RectTransform"}, {"class": "UI.Image"},
               {"class": "UI.Toggle", "group": "../../..", "isOn": true, "interactable": false}]}]}]},
      {"name": "Bar", "components": [
         {"class": "UI.RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
          "sizeDelta": [20, 0]},
         {"class": "UI.Scrollbar", "direction": "BottomToTop", "handleRect": "Handle", "size": 0.5}],
       "children": [{"name": "Handle", "components": [{"class": "UI.RectTransform"}, {"class": "UI.Image"}]}]}]
  })");
  // On failure this prints the loader's last error, and the check for an empty list keeps back()
  // valid when nothing was logged.
  ASSERT_NE(list, nullptr) << (log.Errors().empty() ? "" : log.Errors().back());
  Node* root = list->Instantiate(engine, nullptr);
  ASSERT_NE(root, nullptr);

  auto* scroll = root->Find("Viewport")->GetComponent<UI::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // The field gives only a node path, and the reference holds the component of the type the widget
  // needs: a RectTransform here, a Scrollbar below.
  EXPECT_EQ(scroll->Content(), root->Find("Viewport/Content")->GetComponent<UI::RectTransform>());
  EXPECT_EQ(scroll->VerticalScrollbar(), root->Find("Bar")->GetComponent<UI::Scrollbar>());
  EXPECT_FALSE(scroll->Horizontal());
  EXPECT_EQ(scroll->GetMovementType(), UI::ScrollRect::MovementType::Clamped);
  EXPECT_FALSE(scroll->Inertia());

  const auto* viewport = root->Find("Viewport")->GetComponent<UI::RectTransform>();
  // The anchors stretch the viewport over its 300 x 200 parent and sizeDelta is added to that: 300
  // - 20 = 280 wide, 200 + 0 = 200 high.
  EXPECT_FLOAT_EQ(viewport->Width(), 280.0f);
  EXPECT_FLOAT_EQ(viewport->Height(), 200.0f);
  EXPECT_FALSE(root->Find("Viewport")->GetComponent<UI::Image>()->RaycastTarget());

  auto* bar = root->Find("Bar")->GetComponent<UI::Scrollbar>();
  EXPECT_EQ(bar->HandleRect(), root->Find("Bar/Handle")->GetComponent<UI::RectTransform>());
  EXPECT_EQ(bar->GetDirection(), UI::Scrollbar::Direction::BottomToTop);

  auto* toggle = root->Find("Viewport/Content/Row")->GetComponent<UI::Toggle>();
  // The group sits three levels above the toggle, so this fails if the path is resolved from the
  // root or from the parent.
  EXPECT_EQ(toggle->Group(), root->GetComponent<UI::ToggleGroup>());
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FALSE(toggle->Interactable());
  EXPECT_TRUE(root->GetComponent<UI::ToggleGroup>()->AllowSwitchOff());

  auto* grid = root->Find("Viewport/Content")->GetComponent<UI::GridLayout>();
  EXPECT_EQ(grid->GetConstraint(), UI::GridLayout::Constraint::FixedColumnCount);
  // No frame has run in this test, so the layout is asked for directly. With 280 x 40 cells and a
  // padding of 2 and 3, the row's centre lands at (142, -23); y is negative because the row lies
  // below the top edge.
  grid->SetLayout();
  // The row's centre (its pivot) in the first cell, inset by the padding.
  EXPECT_EQ(root->Find("Viewport/Content/Row")->GetComponent<UI::RectTransform>()->AnchoredPosition(),
            (Vector2{2 + 140, -3 - 20}));
}

TEST_F(UiTemplateTest, BadUiFieldsFailWithAMessage) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The rows cover an unknown enum name, text where a vector or a list belongs, a zero where a
  // positive number is needed, a size with one zero side, and an index just past its range. A
  // message names the field and its class, and for an enum it lists the accepted names, so
  // renaming an enum value in the reader means changing the text here as well. The Slider and
  // Dropdown rows check only the beginning of theirs.
  const Case cases[] = {
      {R"({"components": [{"class": "UI.ScrollRect", "movementType": "Bouncy"}]})",
       "the field \"movementType\" of UI.ScrollRect is one of \"Unrestricted\", \"Elastic\", \"Clamped\""},
      {R"({"components": [{"class": "UI.RectTransform", "pivot": "middle"}]})",
       "the field \"pivot\" of UI.RectTransform is a vector"},
      {R"({"components": [{"class": "UI.GridLayout", "constraintCount": 0}]})",
       "the field \"constraintCount\" of UI.GridLayout is a positive whole number"},
      {R"({"components": [{"class": "UI.CanvasScaler", "referenceResolution": [0, 600]}]})",
       "the field \"referenceResolution\" of UI.CanvasScaler is a positive size"},
      {R"({"components": [{"class": "UI.Slider", "direction": "Sideways"}]})",
       "the field \"direction\" of UI.Slider is one of"},
      {R"({"components": [{"class": "UI.Dropdown", "options": "red"}]})", "the field \"options\" of UI.Dropdown"},
      {R"({"components": [{"class": "UI.Image", "type": "Stretched"}]})",
       "the field \"type\" of UI.Image is one of \"Simple\", \"Sliced\", \"Tiled\", \"Filled\""},
      {R"({"components": [{"class": "UI.Image", "fillOrigin": 4}]})",
       "the field \"fillOrigin\" of UI.Image is a whole number 0 to 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The rows share one name, and a template kept from an earlier row must not answer for the
    // next.
    BuiltinResources::Instance().Clear();
    EXPECT_EQ(Write("Bad", c.json), nullptr);
    ASSERT_FALSE(log.Errors().empty());
    // The text may stand anywhere in the message, so whatever the log puts before it doesn't
    // matter.
    EXPECT_NE(log.Errors().back().find(c.message), std::string::npos) << log.Errors().back();
  }
}

// A progress ring over a framed sprite whose file gives its border.
TEST_F(UiTemplateTest, ImagesTakeTheirTypeFillAndTheSpritesBorder) {
  folders.WriteBuiltinPng("Frames/panel.png", 12, 8);
  // The settings of an image lie beside it, under its full file name with ".json" added. They have
  // to be written before the prefab is loaded, since that load brings in the sprite.
  folders.WriteBuiltin("Frames/panel.png.json", R"({"border": [2, 1, 3, 20]})");
  auto ring = Write("Ring", R"({"components": [{"class": "UI.Image", "sprite": "Frames/panel", "type": "Filled",
    "fillMethod": "Radial180", "fillOrigin": 2, "fillAmount": 1.5, "fillClockwise": false, "fillCenter": false,
    "preserveAspect": true}]})");
  ASSERT_NE(ring, nullptr);
  const auto* image = ring->Instantiate(engine, nullptr)->GetComponent<UI::Image>();
  ASSERT_NE(image->GetSprite(), nullptr);
  // The order is left, bottom, right, top. The top of 20 is cut to the full height of 8, not to
  // the 7 that the bottom border of 1 would leave.
  EXPECT_EQ(image->GetSprite()->Border(), (SpriteBorder{2, 1, 3, 8})) << "the top clamped to the sprite";
  EXPECT_EQ(image->GetType(), UI::Image::Type::Filled);
  EXPECT_EQ(image->GetFillMethod(), UI::Image::FillMethod::Radial180);
  EXPECT_EQ(image->FillOrigin(), 2);
  // The prefab asks for 1.5, which is clamped to 1 and isn't an error.
  EXPECT_EQ(image->FillAmount(), 1.0f);
  EXPECT_FALSE(image->FillClockwise());
  EXPECT_FALSE(image->FillCenter());
  EXPECT_TRUE(image->PreserveAspect());

  folders.WriteBuiltinPng("Frames/bad.png", 4, 4);
  // A negative border is refused, unlike one that is too large: the whole sprite fails to load.
  folders.WriteBuiltin("Frames/bad.png.json", R"({"border": [1, -1, 0, 0]})");
  EXPECT_EQ(BuiltinResources::Instance().Load(AssetKind::Sprite, "Frames/bad"), nullptr);
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_NE(log.Errors().back().find("\"border\" is [left, bottom, right, top]"), std::string::npos);
}

TEST_F(UiTemplateTest, ParticleSystemsTakeTheirSettings) {
  auto sparks = Write("Sparks", R"({"components": [{"class": "ParticleSystem", "maxParticles": 8, "emissionRate": 4,
    "lifetime": 2, "startSpeed": 30, "startSize": 6, "spread": 90, "gravity": [0, -10],
    "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0], "playOnAwake": false}]})");
  ASSERT_NE(sparks, nullptr);
  const auto* particles = sparks->Instantiate(engine, nullptr)->GetComponent<ParticleSystem>();
  EXPECT_EQ(particles->MaxParticles(), 8);
  EXPECT_FLOAT_EQ(particles->EmissionRate(), 4.0f);
  EXPECT_FLOAT_EQ(particles->Lifetime(), 2.0f);
  EXPECT_FLOAT_EQ(particles->Spread(), 90.0f);
  EXPECT_EQ(particles->Gravity(), (Vector2{0, -10}));
  EXPECT_EQ(particles->EndColor(), (Color{0, 0, 1, 0}));
  // The node is active and has been instantiated, so only "playOnAwake": false keeps the system
  // from playing.
  EXPECT_FALSE(particles->IsPlaying());
  // A system needs room for at least one particle; 0 fails the whole template rather than being
  // raised to 1.
  EXPECT_EQ(Write("BadSparks", R"({"components": [{"class": "ParticleSystem", "maxParticles": 0}]})"), nullptr);
}

// A name entry form: a slider, a text field and a drop-down, each naming its
// parts; and a collider of each shape.
TEST_F(UiTemplateTest, EntryWidgetsAndCollidersTakeTheirFields) {
  // The widgets name their parts by child paths, and those children come later in the JSON than
  // the components that refer to them. Wall carries two colliders of different types on one node.
  auto form = Write("Form", R"({
    "components": [{"class": "UI.RectTransform", "sizeDelta": [400, 300]}],
    "children": [
      {"name": "Volume", "components": [
         {"class": "UI.RectTransform", "sizeDelta": [200, 20]},
         {"class": "UI.Slider", "minValue": 1, "maxValue": 5, "wholeNumbers": true, "value": 2.6,
          "direction": "BottomToTop", "fillRect": "Fill"}],
       "children": [{"name": "Fill", "components": [{"class": "UI.RectTransform"}, {"class": "UI.Image"}]}]},
      {"name": "Name", "components": [
         {"class": "UI.RectTransform", "sizeDelta": [200, 40]},
         {"class": "UI.InputField", "text": "Player", "characterLimit": 4, "textComponent": "Text",
          "placeholder": "Hint"}],
       "children": [{"name": "Text", "components": [{"class": "UI.RectTransform"}, {"class": "UI.Text"}]},
                    {"name": "Hint", "components": [{"class": "UI.RectTransform"}, {"class": "UI.Text"}]}]},
      {"name": "Colour", "components": [
         {"class": "UI.RectTransform", "sizeDelta": [200, 40]},
         {"class": "UI.Dropdown", "options": ["red", "green"], "value": 1, "captionText": "Label",
          "template": "List", "itemHeight": 30}],
       "children": [{"name": "Label", "components": [{"class": "UI.RectTransform"}, {"class": "UI.Text"}]},
                    {"name": "List", "components": [{"class": "UI.RectTransform"}]}]},
      {"name": "Wall", "components": [{"class": "BoxCollider2D", "size": [4, 2], "offset": [1, 0], "isTrigger": true},
                                      {"class": "CircleCollider2D", "radius": 3}]}]
  })");
  ASSERT_NE(form, nullptr) << (log.Errors().empty() ? "" : log.Errors().back());
  Node* root = form->Instantiate(engine, nullptr);

  const auto* slider = root->Find("Volume")->GetComponent<UI::Slider>();
  // With wholeNumbers set, 2.6 is rounded to 3, which lies within the range 1 to 5.
  EXPECT_EQ(slider->Value(), 3.0f);
  EXPECT_EQ(slider->GetDirection(), UI::Slider::Direction::BottomToTop);
  // The fill covers the value's share of the range: (3 - 1) / (5 - 1) = 0.5. It shows in the y of
  // the upper anchor because the slider runs from bottom to top.
  EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().y, 0.5f);

  const auto* field = root->Find("Name")->GetComponent<UI::InputField>();
  // The limit of 4 characters also applies to the text from the prefab, so "Player" becomes
  // "Play", and the text component must show the shortened form.
  EXPECT_EQ(field->GetText(), "Play");
  EXPECT_EQ(root->Find("Name/Text")->GetComponent<UI::Text>()->GetText(), "Play");
  // The placeholder gives way because the field isn't empty; the prefab itself doesn't make Hint
  // inactive.
  EXPECT_FALSE(root->Find("Name/Hint")->ActiveSelf());

  const auto* dropdown = root->Find("Colour")->GetComponent<UI::Dropdown>();
  EXPECT_EQ(dropdown->Value(), 1);
  // Options count from 0, so value 1 is "green", and the caption has to show it without any user
  // input.
  EXPECT_EQ(root->Find("Colour/Label")->GetComponent<UI::Text>()->GetText(), "green");
  // The prefab leaves List active, so it is the drop-down that hides its template node.
  EXPECT_FALSE(dropdown->Template()->GetNode().ActiveSelf());
  EXPECT_EQ(dropdown->ItemHeight(), 30.0f);

  const auto* box = root->FindChild("Wall")->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->Size(), (Vector2{4, 2}));
  EXPECT_EQ(box->Offset(), (Vector2{1, 0}));
  EXPECT_TRUE(box->IsTrigger());
  // Each collider is found by its own type, so the two on this node don't get in each other's way.
  EXPECT_EQ(root->FindChild("Wall")->GetComponent<CircleCollider2D>()->Radius(), 3.0f);
}

TEST_F(UiTemplateTest, AMissingNodeLeavesTheReferenceEmpty) {
  auto view = Write("View", R"({"components": [{"class": "UI.RectTransform"},
                                               {"class": "UI.ScrollRect", "content": "No/Such"}]})");
  // A node path that leads nowhere doesn't fail the load or the instantiation; the reference just
  // stays null, and code that uses it has to allow for that.
  ASSERT_NE(view, nullptr);
  Node* root = view->Instantiate(engine, nullptr);
  EXPECT_EQ(root->GetComponent<UI::ScrollRect>()->Content(), nullptr);
  engine.RunFrame(1.0 / 60);  // and a scroll view without content does nothing
}

}  // namespace
}  // namespace coil
