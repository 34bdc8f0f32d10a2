// Pictures of the UI layer's widgets, drawn headless by the software
// rasteriser. Each is checked for the widget's look; with
// COIL_UI_GALLERY_OUT set (the coil_ui_gallery target does it) the pictures
// go there, which is how docs/images/ui-*.png are made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GradientEffect.h"
#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace coil::test {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 140;
const Color kPanel{0.16f, 0.18f, 0.22f, 1.0f};
const Color kAccent{0.25f, 0.55f, 0.95f, 1.0f};
const Color kLight{0.85f, 0.88f, 0.92f, 1.0f};

class UiGalleryTest : public ::testing::Test {
protected:
  UiGalleryTest() : target(kWidth, kHeight) {
    engine.SetRenderer(&target.Renderer());
    engine.GetInput().SetScreenSize(kWidth, kHeight);
    engine.CreateNode("Main Camera")->AddComponent<Camera>()->SetBackgroundColor(kPanel);
    canvasNode = engine.CreateNode("Canvas");
    canvasNode->AddComponent<UI::RectTransform>();
    canvasNode->AddComponent<Canvas>()->SetMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvasNode->AddComponent<UI::CanvasScaler>();
    engine.CreateNode("EventSystem")->AddComponent<UI::EventSystem>();
    white = Sprite::Whole(SolidTexture(kWhite));
  }

  UI::RectTransform* Rect(const std::string& name, Vector2 at, Vector2 size, Node* parent = nullptr) {
    auto* rect = engine.CreateNode(name, parent != nullptr ? parent : canvasNode)->AddComponent<UI::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
  }
  UI::Image* Box(const std::string& name, Vector2 at, Vector2 size, const Color& color, Node* parent = nullptr) {
    UI::Image* image = Rect(name, at, size, parent)->GetNode().AddComponent<UI::Image>();
    image->SetSprite(white);
    image->SetColor(color);
    return image;
  }
  UI::Text* Label(const std::string& text, Node& parent, const Color& color = kPanel, int size = 14) {
    auto* rect = Rect("label", {}, {}, &parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    UI::Text* label = rect->GetNode().AddComponent<UI::Text>();
    label->SetText(text);
    label->SetColor(color);
    label->SetFontSize(size);
    label->SetRaycastTarget(false);
    return label;
  }
  // Draws a frame and keeps the picture under the name.
  void Shoot(const std::string& name) {
    engine.RunFrame(1.0 / 60);
    engine.RunFrame(1.0 / 60);
    const char* out = std::getenv("COIL_UI_GALLERY_OUT");
    const std::string folder = out != nullptr ? std::string(out) : ::testing::TempDir();
    EXPECT_TRUE(target.SaveScreenshot(folder + "/ui-" + name + ".png"));
  }
  // Screen pixels relative to the screen's centre, y up.
  Color32 At(int x, int y) { return target.PixelAt(kWidth / 2 + x, kHeight / 2 + y); }
  static bool Same(Color32 pixel, const Color& color) { return Near(pixel, color.ToColor32(), 6); }

  Engine engine;
  HeadlessTarget target;
  Node* canvasNode = nullptr;
  std::shared_ptr<Sprite> white;
};

TEST_F(UiGalleryTest, Buttons) {
  const char* names[] = {"Normal", "Pressed", "Disabled"};
  UI::Button* buttons[3];
  for (int i = 0; i < 3; ++i) {
    UI::Image* face = Box(names[i], {0, 40.0f - 40.0f * i}, {140, 30}, kLight);
    buttons[i] = face->GetNode().AddComponent<UI::Button>();
    buttons[i]->SetTargetGraphic(face);
    buttons[i]->SetTransition(UI::Selectable::Transition::ColorTint);
    Label(names[i], face->GetNode());
  }
  buttons[2]->SetInteractable(false);
  engine.GetInput().BeginTouch(0, {kWidth / 2.0f + 60, kHeight / 2.0f});  // held on the middle one
  Shoot("button");
  EXPECT_TRUE(buttons[1]->IsPressed());
  EXPECT_TRUE(Same(At(-65, 40), kLight));
  EXPECT_TRUE(Same(At(-65, 0), Color{kLight.r * 0.78f, kLight.g * 0.78f, kLight.b * 0.78f, 1}));
}

TEST_F(UiGalleryTest, TogglesInAGroup) {
  auto* group = canvasNode->AddComponent<UI::ToggleGroup>();
  UI::Toggle* toggles[3];
  for (int i = 0; i < 3; ++i) {
    UI::Image* box = Box("toggle", {-60, 40.0f - 40.0f * i}, {24, 24}, kLight);
    UI::Image* check = Box("check", {0, 0}, {14, 14}, kAccent, &box->GetNode());
    check->SetRaycastTarget(false);
    toggles[i] = box->GetNode().AddComponent<UI::Toggle>();
    toggles[i]->SetCheckGraphic(check);
    toggles[i]->SetGroup(group);
    auto* text = Rect("caption", {90, 0}, {140, 24}, &box->GetNode())->GetNode().AddComponent<UI::Text>();
    text->SetText("Option " + std::to_string(i + 1));
    text->SetColor(kLight);
    text->SetFontSize(14);
    text->SetAlignment(UI::Text::Alignment::Left);
  }
  engine.RunFrame(1.0 / 60);
  engine.GetInput().BeginTouch(0, {kWidth / 2.0f - 60, kHeight / 2.0f});
  engine.RunFrame(1.0 / 60);
  engine.GetInput().EndTouch(0, {kWidth / 2.0f - 60, kHeight / 2.0f});
  Shoot("toggle");
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_TRUE(Same(At(-60, 0), kAccent));
  EXPECT_TRUE(Same(At(-60, 40), kLight));
}

TEST_F(UiGalleryTest, AScrolledListClippedByItsViewportWithAScrollBar) {
  UI::Image* view = Box("viewport", {-10, 0}, {160, 110}, kLight);
  view->GetNode().AddComponent<UI::Mask>();
  UI::RectTransform* content = Rect("content", {0, 0}, {160, 340}, &view->GetNode());
  content->SetAnchors({0, 1}, {0, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  auto* grid = content->GetNode().AddComponent<UI::GridLayout>();
  grid->SetConstraint(UI::GridLayout::Constraint::FixedColumnCount);
  grid->SetConstraintCount(1);
  grid->SetCellSize({152, 30});
  grid->SetSpacing({0, 4});
  grid->SetPadding({4, 0, 4, 0});
  for (int i = 0; i < 10; ++i) {
    UI::Image* row = Box("row", {}, {}, i % 2 == 0 ? Color{0.7f, 0.78f, 0.9f, 1} : Color{0.6f, 0.68f, 0.82f, 1},
                         &content->GetNode());
    Label("Entry " + std::to_string(i + 1), row->GetNode());
  }
  UI::Image* track = Box("bar", {80, 0}, {10, 110}, Color{0.3f, 0.33f, 0.4f, 1});
  UI::Image* handle = Box("handle", {0, 0}, {0, 0}, kAccent, &track->GetNode());
  auto* bar = track->GetNode().AddComponent<UI::Scrollbar>();
  bar->SetDirection(UI::Scrollbar::Direction::BottomToTop);
  bar->SetHandleRect(handle->GetRectTransform());
  auto* scroll = view->GetNode().AddComponent<UI::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetVerticalScrollbar(bar);
  engine.RunFrame(1.0 / 60);
  scroll->SetVerticalNormalizedPosition(0.6f);
  Shoot("scroll-view");
  EXPECT_NEAR(bar->Value(), 0.6f, 1e-4f);
  EXPECT_TRUE(Same(At(-10, 60), kPanel));  // rows above the viewport are clipped
}

TEST_F(UiGalleryTest, AGridLayout) {
  UI::RectTransform* panel = Rect("grid", {0, 0}, {220, 120});
  auto* grid = panel->GetNode().AddComponent<UI::GridLayout>();
  grid->SetCellSize({48, 48});
  grid->SetSpacing({6, 6});
  grid->SetPadding({4, 0, 8, 0});
  for (int i = 0; i < 8; ++i) {
    const float t = static_cast<float>(i) / 7.0f;
    Box("cell", {}, {}, Color{0.25f + 0.6f * t, 0.55f, 0.95f - 0.6f * t, 1}, &panel->GetNode());
  }
  Shoot("grid-layout");
  EXPECT_TRUE(Same(At(-110 + 4 + 24, 60 - 8 - 24), Color{0.25f, 0.55f, 0.95f, 1}));
}

TEST_F(UiGalleryTest, AMeshEffectAndParticles) {
  UI::Image* bar = Box("gradient", {-50, 10}, {80, 80}, Color::White());
  auto* title = Rect("title", {-50, -48}, {110, 30})->GetNode().AddComponent<UI::Text>();
  title->SetText("Gradient");
  title->SetFontSize(20);
  auto* perCharacter = title->GetNode().AddComponent<GradientEffect>();
  perCharacter->bottom = Color{0.2f, 0.5f, 1.0f, 1.0f};
  perCharacter->top = Color{0.9f, 0.95f, 1.0f, 1.0f};
  auto* gradient = bar->GetNode().AddComponent<GradientEffect>();
  gradient->bottom = Color{1.0f, 0.45f, 0.1f, 1.0f};
  gradient->top = Color{1.0f, 0.95f, 0.3f, 1.0f};
  Node& sparks = Rect("sparks", {60, -50}, {10, 10})->GetNode();
  auto* particles = sparks.AddComponent<ParticleSystem>();
  particles->SetStartSize(6);
  particles->SetSpread(50);
  particles->SetStartSpeed(120);
  particles->SetGravity({0, -60});
  particles->SetStartColor(Color{1.0f, 0.9f, 0.4f, 1});
  particles->SetEndColor(Color{1.0f, 0.3f, 0.1f, 0});
  particles->SetEmissionRate(60);
  particles->SetSeed(7);
  for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60);
  Shoot("effects");
  EXPECT_GT(particles->ParticleCount(), 20);
  const Color32 bottom = At(-50, -28), top = At(-50, 48);
  EXPECT_LT(bottom.g, top.g);
}

// A slider at 70 %, a name typed into an input field, and an open drop-down
// whose second option is under the finger.
TEST_F(UiGalleryTest, ASliderAnInputFieldAndAnOpenDropDown) {
  UI::Image* track = Box("slider", {-55, 45}, {110, 10}, kLight);
  UI::Image* fill = Box("fill", {}, {}, kAccent, &track->GetNode());
  fill->SetRaycastTarget(false);
  UI::Image* knob = Box("handle", {}, {14, 18}, Color::White(), &track->GetNode());
  auto* slider = track->GetNode().AddComponent<UI::Slider>();
  slider->SetFillRect(UI::RectTransform::Of(fill->GetNode()));
  slider->SetHandleRect(UI::RectTransform::Of(knob->GetNode()));
  slider->SetValue(0.7f);

  UI::Image* box = Box("field", {-55, 5}, {110, 28}, kLight);
  auto* field = box->GetNode().AddComponent<UI::InputField>();
  field->SetTextComponent(Label("", box->GetNode()));
  field->ActivateInputField();
  engine.GetInput().AddInputString("Viper");

  UI::Image* face = Box("dropdown", {60, 45}, {100, 24}, kLight);
  auto* dropdown = face->GetNode().AddComponent<UI::Dropdown>();
  dropdown->SetCaptionText(Label("", face->GetNode()));
  UI::RectTransform* list = Rect("list", {0, -52}, {100, 72}, &face->GetNode());
  dropdown->SetTemplate(list);
  dropdown->SetItemHeight(24);
  dropdown->SetItemSprite(white);
  dropdown->SetItemTextColor(kPanel);
  dropdown->SetOptions({"Red", "Green", "Blue"});
  dropdown->Show();
  dropdown->Items()[1]->GetComponent<UI::Image>()->SetColor(kAccent);
  Shoot("entry");
  EXPECT_EQ(field->GetText(), "Viper");
  EXPECT_TRUE(field->CaretShown());
  EXPECT_TRUE(Same(At(-55 - 55 + 50, 45), kAccent));   // filled up to the value
  EXPECT_TRUE(Same(At(-55 - 55 + 100, 45), kLight));  // past the handle
  EXPECT_TRUE(Same(At(60 - 45, 45 - 52 + 36 - 24 - 12), kAccent));  // the second item, near its left edge
}

}  // namespace
}  // namespace coil::test
