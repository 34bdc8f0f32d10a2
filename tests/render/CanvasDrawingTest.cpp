/*
 * Checks where, in what order and whether canvases put images and text on the screen, by drawing
 * frames into a headless target and reading pixels and counters back. Helpers hang canvases in the
 * engine's node tree and images or texts below them; a test sets these up, calls Frame and then
 * looks at the result. The fixture's main camera shows ten pixels to the world unit with the
 * origin at (80, 60) and y upwards, so world (-5, -2) is pixel (30, 40). Overlay canvases use
 * pixel coordinates directly. The test without a font builds its own engine and target instead.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineLogCapture.h"

namespace coil::test {
namespace {

class CanvasDrawingTest : public RenderFixture {
protected:
  // Without a parent the canvas stands at the top of the tree; with one it nests below that node.
  Canvas* AddCanvas(Canvas::RenderMode mode, int order = 0, Node* parent = nullptr) {
    Node* node = engine.CreateNode("Canvas", parent);
    Canvas* canvas = node->AddComponent<Canvas>();
    canvas->SetMode(mode);
    canvas->SetSortingOrder(order);
    return canvas;
  }
  // An image of 10 x 10 canvas units at a position relative to the canvas.
  UI::Image* AddImage(Canvas& canvas, Vector3 position, Color32 color, float pixelsPerUnit = 100) {
    Node* node = engine.CreateNode("image", &canvas.GetNode());
    node->SetLocalPosition(position);
    UI::Image* image = node->AddComponent<UI::Image>();
    // The image takes its size from the sprite: 100 pixels per unit gives 10 canvas units, so 50
    // gives 20.
    image->SetSprite(Sprite::Whole(SolidTexture(color), pixelsPerUnit));
    return image;
  }
  UI::Text* AddText(Canvas& canvas, Vector3 position, std::string text, Color color, int size) {
    Node* node = engine.CreateNode("text", &canvas.GetNode());
    node->SetLocalPosition(position);
    UI::Text* label = node->AddComponent<UI::Text>();
    label->SetText(std::move(text));
    label->SetColor(color);
    label->SetFontSize(size);
    return label;
  }
  // Pixels in the screen rectangle [x0, x1) x [y0, y1) for which test holds.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) {
    // The upper bounds are left out: a count from (55, 48) to (105, 72) looks at 50 x 24 = 1200
    // pixels.
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += test(Pixel(x, y)) ? 1 : 0;
    return count;
  }
  static bool Lit(Color32 p) { return p.r > 100 || p.g > 100 || p.b > 100; }
};

TEST_F(CanvasDrawingTest, OverlayCanvasPlacesImagesInScreenPixels) {
  Canvas* canvas = AddCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
  AddImage(*canvas, {30, 40, 0}, kRed);
  AddImage(*canvas, {120, 40, 0}, kGreen, 50);  // 20 x 20 pixels
  Frame();
  // Images are centred on their nodes, so the red one covers 25 to 35 by 35 to 45 and the green
  // one 110 to 130 by 30 to 50. The black samples lie two pixels past the top edges.
  EXPECT_EQ(Pixel(26, 36), kRed);
  EXPECT_EQ(Pixel(33, 43), kRed);
  EXPECT_EQ(Pixel(30, 47), kBlack);
  EXPECT_EQ(Pixel(112, 32), kGreen);
  EXPECT_EQ(Pixel(127, 47), kGreen);
  EXPECT_EQ(Pixel(120, 52), kBlack);
  EXPECT_EQ(target.Renderer().Stats().uiElementsDrawn, 2u);
}

TEST_F(CanvasDrawingTest, CanvasesDrawAfterTheWorld) {
  AddSprite({-5, -2, 0}, kRed, 30000);  // screen (30, 40)
  // The orders are set against the expected result: the sprite has 30000 and the canvas -100, yet
  // the canvas must still cover it. At a scale of 0.1 the image at (-50, -20) lands on the sprite
  // at world (-5, -2).
  Canvas* canvas = AddCanvas(Canvas::RenderMode::WorldSpace, -100);
  canvas->GetNode().SetLocalScale({0.1f, 0.1f, 1});  // ten canvas units per world unit
  AddImage(*canvas, {-50, -20, 0}, kGreen);
  Frame();
  EXPECT_EQ(Pixel(30, 40), kGreen);
  EXPECT_EQ(Pixel(30, 44), kGreen);
}

TEST_F(CanvasDrawingTest, SortingOrderAndModeDecideBetweenCanvases) {
  struct Case {
    Canvas::RenderMode firstMode;
    int firstOrder;
    Canvas::RenderMode secondMode;
    int secondOrder;
    Color32 expected;
  } cases[] = {
      {Canvas::RenderMode::ScreenSpaceOverlay, 5, Canvas::RenderMode::ScreenSpaceOverlay, 1, kRed},
      {Canvas::RenderMode::ScreenSpaceOverlay, 1, Canvas::RenderMode::ScreenSpaceOverlay, 5, kGreen},
      {Canvas::RenderMode::ScreenSpaceOverlay, 2, Canvas::RenderMode::ScreenSpaceOverlay, 2, kGreen},
      // Screen overlays cover canvases drawn through cameras, whatever the orders.
      {Canvas::RenderMode::ScreenSpaceOverlay, -9, Canvas::RenderMode::WorldSpace, 9, kRed},
  };
  for (const Case& c : cases) {
    Canvas* first = AddCanvas(c.firstMode, c.firstOrder);
    Canvas* second = AddCanvas(c.secondMode, c.secondOrder);
    // World-space canvases place by world units: scale them to pixels.
    for (Canvas* canvas : {first, second}) {
      if (canvas->Mode() != Canvas::RenderMode::WorldSpace) continue;
      // Canvas point (80, 60) becomes -8 + 8 = 0 and -6 + 6 = 0, the world origin, which shows at
      // pixel (80, 60). Both images thus meet at the sampled pixel in either mode.
      canvas->GetNode().SetPosition({-8, -6, 0});
      canvas->GetNode().SetLocalScale({0.1f, 0.1f, 1});
    }
    AddImage(*first, {80, 60, 0}, kRed);
    AddImage(*second, {80, 60, 0}, kGreen);
    Frame();
    EXPECT_EQ(Pixel(80, 60), c.expected) << c.firstOrder << " vs " << c.secondOrder;
    // Both canvases go before the next case, or their images would cover its own.
    first->GetNode().DestroyNow();
    second->GetNode().DestroyNow();
  }
}

TEST_F(CanvasDrawingTest, ScreenSpaceCameraCanvasUsesTheUiCamera) {
  Node* uiNode = engine.CreateNode("UICamera");
  // Far from the main camera's view, so an image placed here can show only through this camera.
  // Canvas x 10 is then ten pixels right of the middle, at pixel 90.
  uiNode->SetPosition({1000, 0, -10});
  Camera* ui = uiNode->AddComponent<Camera>();
  ui->SetOrthographicSize(60);  // one unit per pixel
  ui->SetClearsBackground(false);
  ASSERT_EQ(engine.MainCamera(), camera);

  Canvas* canvas = AddCanvas(Canvas::RenderMode::ScreenSpaceCamera);
  canvas->GetNode().SetPosition({1000, 0, 0});
  AddImage(*canvas, {10, 0, 0}, kRed);
  Frame();
  EXPECT_EQ(Pixel(90, 60), kRed);
  EXPECT_EQ(Pixel(80, 60), kBlack);

  // An explicit camera wins over the UI camera.
  canvas->SetWorldCamera(camera);
  // Through the main camera the image is at -3 + 10 * 0.1 = -2 world units, so it moves to pixel
  // 80 - 20 = 60.
  canvas->GetNode().SetPosition({-3, 0, 0});
  canvas->GetNode().SetLocalScale({0.1f, 0.1f, 1});
  Frame();
  EXPECT_EQ(Pixel(60, 60), kRed);  // world (-2, 0)
  EXPECT_EQ(Pixel(90, 60), kBlack);
}

TEST_F(CanvasDrawingTest, NestedCanvasDrawsItsOwnSubtree) {
  Canvas* outer = AddCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 10);
  Canvas* inner = AddCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0, &outer->GetNode());
  AddImage(*outer, {50, 50, 0}, kRed);
  AddImage(*inner, {50, 50, 0}, kGreen);
  Frame();
  // The inner canvas is lower in order, so the outer's red lands on top even
  // though the green image comes later in the hierarchy.
  EXPECT_EQ(Pixel(50, 50), kRed);
  // Two, not three: the green image belongs to the inner canvas alone and is not drawn again with
  // the outer one.
  EXPECT_EQ(target.Renderer().Stats().uiElementsDrawn, 2u);
}

TEST_F(CanvasDrawingTest, HiddenElementsAreNotDrawn) {
  Canvas* canvas = AddCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
  AddImage(*canvas, {20, 20, 0}, kRed)->GetNode().SetActive(false);
  AddImage(*canvas, {40, 20, 0}, kRed)->SetEnabled(false);
  AddImage(*canvas, {60, 20, 0}, kRed)->SetSprite(nullptr);
  AddImage(*canvas, {80, 20, 0}, kRed)->SetColor({1, 1, 1, 0});
  Canvas* disabled = AddCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
  AddImage(*disabled, {100, 20, 0}, kRed);
  disabled->SetEnabled(false);
  Frame();
  EXPECT_EQ(Count(0, 0, 160, 40, Lit), 0);
  // Zero means the elements were skipped altogether, the fully transparent one included, rather
  // than drawn without effect.
  EXPECT_EQ(target.Renderer().Stats().uiElementsDrawn, 0u);
}

TEST_F(CanvasDrawingTest, TextDrawsCentredOnItsNodeInItsColour) {
  Canvas* canvas = AddCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
  UI::Text* label = AddText(*canvas, {80, 60, 0}, "Coil", Color::Red(), 20);
  Frame();
  const auto red = [](Color32 p) { return p.r > 128 && p.g < 64 && p.b < 64; };
  const int inside = Count(55, 48, 105, 72, red);
  EXPECT_GT(inside, 40);
  EXPECT_EQ(Count(0, 0, 160, 120, Lit), Count(55, 48, 105, 72, Lit)) << "nothing drawn away from the label";
  // Left and right halves both hold text: it is centred.
  EXPECT_GT(Count(55, 48, 80, 72, red), 10);
  EXPECT_GT(Count(80, 48, 105, 72, red), 10);

  // This counter runs on across frames, so an unchanged label leaves it equal and a new text
  // raises it by one.
  const auto renders = target.Renderer().Stats().textRenders;
  Frame();
  EXPECT_EQ(target.Renderer().Stats().textRenders, renders) << "an unchanged label is rendered once";
  label->SetText("Coil!");
  Frame();
  EXPECT_EQ(target.Renderer().Stats().textRenders, renders + 1);
}

TEST_F(CanvasDrawingTest, WorldSpaceTextFollowsTheMainCamera) {
  // A name tip: a world-space canvas over a head, its units a hundredth of a world unit.
  Node* head = engine.CreateNode("head");
  head->SetPosition({3, 2, 0});
  Canvas* tip = AddCanvas(Canvas::RenderMode::WorldSpace, 10200, head);
  tip->GetNode().SetLocalScale({0.01f, 0.01f, 1});
  AddText(*tip, {0, 0, 0}, "Ann", Color::White(), 200);  // 2 world units, 20 pixels
  Frame();
  EXPECT_GT(Count(95, 70, 125, 90, Lit), 20);  // around screen (110, 80)
  EXPECT_EQ(Count(0, 0, 80, 120, Lit), 0);
}

TEST_F(CanvasDrawingTest, TextUnderAZoomingCameraKeepsOnlyTheFaceOfTheSizeItShows) {
  Node* head = engine.CreateNode("head");
  Canvas* tip = AddCanvas(Canvas::RenderMode::WorldSpace, 0, head);
  tip->GetNode().SetLocalScale({0.01f, 0.01f, 1});
  AddText(*tip, {0, 0, 0}, "Ann", Color::White(), 200);
  // Zooming out from 20 pixels to the unit to 3.4 shows the 2-unit text at some twenty sizes.
  for (int i = 0; i < 30; ++i) {
    // The half height grows from 3 to 17.5 units over 120 pixels, so the 2-unit text shrinks from
    // 40 pixels to about 7. Neighbouring steps can share a size near the end, hence at least 15
    // faces rather than 30.
    camera->SetOrthographicSize(3.0f + 0.5f * static_cast<float>(i));
    Frame();
  }
  EXPECT_GE(target.Renderer().Stats().cachedFontFaces, 15u);
  // Idle faces are not looked for in every frame, so the wait goes 64 frames past the limit. The
  // size still shown is used throughout and keeps its face.
  for (int i = 0; i < target.Renderer().Settings().fontIdleFrames + 64; ++i) Frame();
  EXPECT_EQ(target.Renderer().Stats().cachedFontFaces, 1u);
  EXPECT_GT(Count(70, 50, 90, 70, Lit), 5) << "the text is still drawn";
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(CanvasDrawingTest, TextUsesItsFontAssetAndFallsBackToTheDefault) {
  EngineLogCapture log;
  // The default font's own bytes serve as the packaged asset, so it is known to open. ReadFile
  // returns an empty vector for a file it cannot open, which the assertion catches.
  auto bytes = ReadFile(target.Renderer().Settings().fontPath);
  ASSERT_FALSE(bytes.empty());
  Canvas* canvas = AddCanvas(Canvas::RenderMode::ScreenSpaceOverlay);
  AddText(*canvas, {40, 60, 0}, "Aa", Color::White(), 20)
      ->SetFont(std::make_shared<Font>("packaged", "", std::move(bytes)));
  AddText(*canvas, {120, 60, 0}, "Aa", Color::White(), 20)
      ->SetFont(std::make_shared<Font>("broken", "", std::vector<std::uint8_t>{1, 2, 3}));
  // Two frames, so that a renderer trying the broken font again on each one would log a second
  // error.
  Frame();
  Frame();
  EXPECT_GT(Count(20, 45, 60, 75, Lit), 20);
  EXPECT_GT(Count(100, 45, 140, 75, Lit), 20);
  ASSERT_EQ(log.Errors().size(), 1u) << "a broken font is reported once";
  EXPECT_TRUE(log.HasErrorStartingWith("SdlRenderer: cannot open the font \"broken\""));
}

TEST(CanvasDrawingWithoutFont, MissingDefaultFontIsReportedOnceAndDrawsNoText) {
  EngineLogCapture log;
  Engine engine;
  RenderSettings settings;
  settings.fontPath = "no-such-font.ttf";
  HeadlessTarget target(64, 64, settings);
  engine.SetRenderer(&target.Renderer());
  Node* node = engine.CreateNode("Canvas");
  node->AddComponent<Canvas>()->SetMode(Canvas::RenderMode::ScreenSpaceOverlay);
  Node* label = engine.CreateNode("label", node);
  label->SetLocalPosition({32, 32, 0});
  label->AddComponent<UI::Text>()->SetText("x");
  engine.RunFrames(3, 1.0 / 60);
  EXPECT_EQ(target.PixelAt(32, 32), (Color32{0, 0, 0, 255}));
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.HasErrorStartingWith("SdlRenderer: cannot open the default font \"no-such-font.ttf\""));
  // Overlays can still lay text out.
  EXPECT_FLOAT_EQ(target.Renderer().Overlay().MeasureText("abcd", 10).x, 24.0f);
}

}  // namespace
}  // namespace coil::test
