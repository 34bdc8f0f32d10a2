#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GradientEffect.h"
#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace coil::test {
namespace {

constexpr Color32 kGrey{64, 64, 64, 255};

// The UI drawn by both back ends: SDL's software renderer and Coil's own
// rasteriser (the parameter). A 160 x 120 screen overlay canvas at scale 1
// whose local origin is the screen's centre (80, 60).
class UiDrawingTest : public ::testing::TestWithParam<bool> {
protected:
  UiDrawingTest() : target(160, 120, Settings(GetParam())) {
    engine.SetRenderer(&target.Renderer());
    engine.GetInput().SetScreenSize(160, 120);
    engine.CreateNode("Main Camera")->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
    canvasNode = engine.CreateNode("Canvas");
    canvasNode->AddComponent<UI::RectTransform>();
    canvasNode->AddComponent<Canvas>()->SetMode(Canvas::RenderMode::ScreenSpaceOverlay);
    scaler = canvasNode->AddComponent<UI::CanvasScaler>();
  }
  static RenderSettings Settings(bool softwareRaster) {
    RenderSettings settings;
    settings.softwareRaster = softwareRaster;
    return settings;
  }
  UI::RectTransform* AddRect(const std::string& name, Vector2 at, Vector2 size, Node* parent = nullptr) {
    auto* rect = engine.CreateNode(name, parent != nullptr ? parent : canvasNode)->AddComponent<UI::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
  }
  UI::Image* AddImage(const std::string& name, Vector2 at, Vector2 size, Color32 color, Node* parent = nullptr) {
    UI::Image* image = AddRect(name, at, size, parent)->GetNode().AddComponent<UI::Image>();
    image->SetSprite(Sprite::Whole(SolidTexture(color)));
    return image;
  }
  void Frame() { engine.RunFrame(1.0 / 60); }
  Color32 Pixel(int x, int y) { return target.PixelAt(x, y); }

  Engine engine;
  HeadlessTarget target;
  Node* canvasNode = nullptr;
  UI::CanvasScaler* scaler = nullptr;
};

TEST_P(UiDrawingTest, GraphicsFillTheirRectanglesAtTheCanvasScale) {
  AddImage("wide", {-40, 30}, {40, 10}, kRed);  // a 10 x 10 sprite stretched to 40 x 10
  Frame();
  EXPECT_EQ(Pixel(21, 86), kRed);
  EXPECT_EQ(Pixel(58, 94), kRed);
  EXPECT_EQ(Pixel(19, 90), kBlack);
  EXPECT_EQ(Pixel(61, 90), kBlack);
  EXPECT_EQ(Pixel(40, 96), kBlack);

  scaler->SetScaleFactor(2.0f);
  Frame();
  // Twice the size around the centre of a canvas twice as coarse: 80 x 20
  // pixels centred 80 pixels left of and 60 above the centre... clipped to
  // the screen at x 0.
  EXPECT_EQ(Pixel(1, 111), kRed);
  EXPECT_EQ(Pixel(39, 119 - 1), kRed);
  EXPECT_EQ(Pixel(41, 110), kBlack);
  EXPECT_EQ(Pixel(20, 99), kBlack);
}

TEST_P(UiDrawingTest, RawImagesShowTheirUvRectAndMaterialsTint) {
  auto texture = std::make_shared<Texture>("halves", 2, 1);
  texture->SetPixel(0, 0, Color::FromColor32(kRed));
  texture->SetPixel(1, 0, Color::FromColor32(kGreen));
  texture->Apply();
  auto* raw = AddRect("raw", {0, 0}, {20, 20})->GetNode().AddComponent<UI::RawImage>();
  raw->SetTexture(texture);
  raw->SetUvRect({0.5f, 0.0f, 0.5f, 1.0f});  // the green half only
  Frame();
  EXPECT_EQ(Pixel(72, 52), kGreen);
  EXPECT_EQ(Pixel(88, 68), kGreen);

  auto material = std::make_shared<Material>("dim");
  material->SetColor("_Color", Color{0.5f, 0.5f, 0.5f, 1.0f});
  raw->SetMaterial(material);
  Frame();
  EXPECT_TRUE(Near(Pixel(80, 60), Color32{0, 128, 0, 255}));
}

// A second camera draws the world into an 8 x 8 render texture (4 x 4 world
// units, 2 pixels a unit, blue background), which a 40 x 40 raw image shows
// at the screen's centre: texture pixel i spans screen pixels 60 + 5i .. +5.
TEST_P(UiDrawingTest, ACameraDrawsTheWorldIntoItsTargetTextureForARawImage) {
  Node* spriteNode = engine.CreateNode("box");
  spriteNode->SetPosition({1, 1, 0});  // world 0.5..1.5: texture pixels 5 and 6
  spriteNode->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Whole(SolidTexture(kRed), 10));
  auto texture = std::make_shared<RenderTexture>(8, 8);
  texture->SetFilterMode(TextureFilterMode::Point);
  Node* lens = engine.CreateNode("minimap camera");
  lens->SetPosition({0, 0, -10});
  auto* minimap = lens->AddComponent<Camera>();
  minimap->SetOrthographicSize(2.0f);
  minimap->SetBackgroundColor(Color::FromColor32(kBlue));
  minimap->SetTargetTexture(texture);
  auto* raw = AddRect("minimap", {0, 0}, {40, 40})->GetNode().AddComponent<UI::RawImage>();
  raw->SetTexture(texture);

  Frame();  // not created yet: not drawn into
  EXPECT_EQ(texture->GetPixel32(6, 6), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(target.Renderer().Stats().renderTexturesDrawn, 0u);

  ASSERT_TRUE(texture->Create());
  Frame();
  EXPECT_EQ(target.Renderer().Stats().renderTexturesDrawn, 1u);
  EXPECT_EQ(minimap->Aspect(), 1.0f);  // the texture's, not the screen's
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{6, 6}, std::pair{5, 6}}) {
    EXPECT_EQ(texture->GetPixel32(x, y), kRed) << x << ", " << y;
  }
  for (const auto& [x, y] : {std::pair{4, 4}, std::pair{7, 7}, std::pair{1, 1}, std::pair{6, 0}}) {
    EXPECT_EQ(texture->GetPixel32(x, y), kBlue) << x << ", " << y;
  }
  EXPECT_EQ(Pixel(92, 72), kRed);
  EXPECT_EQ(Pixel(67, 47), kBlue);

  // The box moves: the next frame's picture follows it.
  spriteNode->SetPosition({-1, -1, 0});
  Frame();
  EXPECT_EQ(texture->GetPixel32(6, 6), kBlue);
  EXPECT_EQ(texture->GetPixel32(2, 2), kRed);
  EXPECT_EQ(Pixel(72, 52), kRed);
}

// The main camera draws the world at half the screen's resolution into a
// texture that a full-screen raw image shows. Its screen points are the
// screen's: a sprite's world point converts to the screen pixel that shows
// it, and a tap there hits a world-space canvas's image at the same world
// point (canvases and gestures convert through the camera).
TEST_P(UiDrawingTest, AMainCameraDrawingIntoATextureConvertsScreenPointsOfTheScreen) {
  Camera* main = Camera::Main();
  main->GetNode().SetPosition({0, 0, -10});
  auto texture = std::make_shared<RenderTexture>(80, 60);
  texture->SetFilterMode(TextureFilterMode::Point);
  ASSERT_TRUE(texture->Create());
  main->SetTargetTexture(texture);
  AddRect("screen", {0, 0}, {160, 120})->GetNode().AddComponent<UI::RawImage>()->SetTexture(texture);
  Node* box = engine.CreateNode("box");
  box->SetPosition({2, 1, 0});
  box->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Whole(SolidTexture(kRed), 10));
  Node* world = engine.CreateNode("world canvas");
  world->AddComponent<UI::RectTransform>();
  world->AddComponent<Canvas>()->SetMode(Canvas::RenderMode::WorldSpace);
  world->SetLocalScale({0.01f, 0.01f, 1});
  UI::RectTransform* badge = AddRect("badge", {0, 0}, {100, 100}, world);
  badge->GetNode().SetPosition({2, 1, 0});
  Frame();

  const Vector3 onScreen = main->WorldToScreenPoint({2, 1, 0});
  EXPECT_EQ(Pixel(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y)), kRed);
  const Vector3 inWorld = main->ScreenToWorldPoint({onScreen.x, onScreen.y, 10});
  EXPECT_NEAR(inWorld.x, 2.0f, 1e-3f);
  EXPECT_NEAR(inWorld.y, 1.0f, 1e-3f);
  Vector2 local;
  ASSERT_TRUE(UI::CanvasSpace::ScreenToLocal(*badge, {onScreen.x, onScreen.y}, local));
  EXPECT_NEAR(local.x, 0.0f, 0.5f);
  EXPECT_NEAR(local.y, 0.0f, 0.5f);
}

// A list of six 100 x 20 rows, alternately red and green, in a content
// rectangle laid out by a grid and scrolled by 30 inside a 100 x 60 masked
// viewport: only the rows' parts inside the viewport show.
TEST_P(UiDrawingTest, AMaskClipsTheRowsOfAScrolledList) {
  UI::Image* back = AddImage("viewport", {0, 0}, {100, 60}, kGrey);
  Node& viewport = back->GetNode();
  viewport.AddComponent<UI::Mask>();
  UI::RectTransform* content = AddRect("content", {0, 0}, {100, 120}, &viewport);
  content->SetAnchors({0, 1}, {0, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  auto* grid = content->GetNode().AddComponent<UI::GridLayout>();
  grid->SetConstraint(UI::GridLayout::Constraint::FixedColumnCount);
  grid->SetConstraintCount(1);
  grid->SetCellSize({100, 20});
  for (int i = 0; i < 6; ++i) AddImage("row" + std::to_string(i), {}, {}, i % 2 == 0 ? kRed : kGreen, &content->GetNode());
  auto* scroll = viewport.AddComponent<UI::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  Frame();
  scroll->SetVerticalNormalizedPosition(0.5f);  // 30 of the 60 hidden
  Frame();
  Frame();
  ASSERT_FLOAT_EQ(content->AnchoredPosition().y, 30.0f);
  ASSERT_TRUE(target.SaveScreenshot(::testing::TempDir() + "/masked-list.png"));

  // The viewport spans screen x 30 .. 130, y 30 .. 90; row i spans content
  // y -20 i .. -20 (i + 1), moved up by 30: row 1 shows from the top edge.
  const int top = 89, bottom = 30;
  EXPECT_EQ(Pixel(31, top), kGreen);       // row 1, its lower half
  EXPECT_EQ(Pixel(128, top - 9), kGreen);
  EXPECT_EQ(Pixel(80, top - 10), kRed);    // row 2
  EXPECT_EQ(Pixel(80, top - 30), kGreen);  // row 3
  EXPECT_EQ(Pixel(80, bottom), kRed);      // row 4, its upper half
  // Rows 0 and 4 reach past the viewport but are clipped at its edges.
  EXPECT_EQ(Pixel(80, top + 1), kBlack);
  EXPECT_EQ(Pixel(80, top + 5), kBlack);
  EXPECT_EQ(Pixel(80, bottom - 1), kBlack);
  EXPECT_EQ(Pixel(80, bottom - 9), kBlack);

  // Without the mask the rows spill out: row 1's upper half, row 0, row 4's
  // lower half.
  viewport.GetComponent<UI::Mask>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(Pixel(80, top + 5), kGreen);
  EXPECT_EQ(Pixel(80, top + 15), kRed);
  EXPECT_EQ(Pixel(80, bottom - 5), kRed);
}

TEST_P(UiDrawingTest, NestedMasksClipToBoth) {
  UI::Image* outer = AddImage("outer", {-20, 0}, {60, 60}, kGrey);
  outer->GetNode().AddComponent<UI::Mask>();
  UI::Image* inner = AddImage("inner", {40, 0}, {60, 20}, kBlue, &outer->GetNode());
  inner->GetNode().AddComponent<UI::Mask>();
  inner->GetNode().GetComponent<UI::Mask>()->SetShowMaskGraphic(false);
  AddImage("wide", {0, 0}, {200, 200}, kRed, &inner->GetNode());
  Frame();
  // Outer: x 30 .. 90, y 30 .. 90; inner: x 70 .. 130, y 50 .. 70; both:
  // x 70 .. 90, y 50 .. 70. The inner mask's own graphic is hidden.
  EXPECT_EQ(Pixel(70, 50), kRed);
  EXPECT_EQ(Pixel(89, 69), kRed);
  EXPECT_EQ(Pixel(90, 60), kBlack);
  EXPECT_EQ(Pixel(80, 70), kGrey);
  EXPECT_EQ(Pixel(69, 60), kGrey);
}

TEST_P(UiDrawingTest, MeshEffectsRecolourAndMoveTheQuads) {
  UI::Image* image = AddImage("bar", {0, 0}, {40, 40}, kWhite);
  auto* effect = image->GetNode().AddComponent<GradientEffect>();
  effect->shift = {20, 0};
  Frame();
  // Shifted right by 20: x 80 .. 120 on screen, y 40 .. 80.
  EXPECT_EQ(Pixel(75, 60), kBlack);
  const Color32 bottom = Pixel(100, 41), middle = Pixel(100, 60), top = Pixel(100, 78);
  EXPECT_GT(bottom.r, 220);
  EXPECT_LT(bottom.b, 35);
  EXPECT_TRUE(Near(middle, Color32{128, 0, 128, 255}, 12));
  EXPECT_GT(top.b, 220);
  EXPECT_LT(top.r, 35);
  effect->SetEnabled(false);
  Frame();
  EXPECT_EQ(Pixel(75, 60), kWhite);
}

TEST_P(UiDrawingTest, ParticlesDrawUnderTheCanvasClippedByTheirMaterial) {
  Node* node = &AddRect("sparks", {0, 0}, {10, 10})->GetNode();
  auto* particles = node->AddComponent<ParticleSystem>();
  particles->Stop();
  particles->SetStartSize(20.0f);
  particles->SetEndColor(Color::White());
  particles->SetSpread(0.0f);
  particles->SetStartSpeed(0.0f);
  particles->Emit(1);
  Frame();
  // A white 20 x 20 square at the screen's centre.
  EXPECT_EQ(Pixel(71, 51), kWhite);
  EXPECT_EQ(Pixel(88, 68), kWhite);
  EXPECT_EQ(Pixel(92, 60), kBlack);

  // Clipped to the world rectangle of its left half.
  auto material = std::make_shared<Material>("clip");
  const Vector3 centre = node->Position();
  material->SetVector("_ClipRect", {centre.x - 50, centre.y - 50, centre.x, centre.y + 50});
  material->SetFloat("_UseClipRect", 1.0f);
  particles->SetMaterial(material);
  Frame();
  EXPECT_EQ(Pixel(71, 60), kWhite);
  EXPECT_EQ(Pixel(79, 60), kWhite);
  EXPECT_EQ(Pixel(81, 60), kBlack);
  material->SetFloat("_UseClipRect", 0.0f);
  Frame();
  EXPECT_EQ(Pixel(81, 60), kWhite);
}

// Keeps the triangles it was handed.
class MeshRecorder : public Component, public UI::IMeshModifier {
public:
  std::vector<UI::UIVertex> seen;
  void ModifyMesh(std::vector<UI::UIVertex>& triangles) override { seen = triangles; }
};

TEST_P(UiDrawingTest, ATextsMeshHasAQuadForEachCharacter) {
  auto* rect = AddRect("label", {0, 0}, {150, 40});
  auto* text = rect->GetNode().AddComponent<UI::Text>();
  text->SetText("W\u00e9 i");  // a two-byte character and a space among them
  text->SetFontSize(20);
  auto* recorder = rect->GetNode().AddComponent<MeshRecorder>();
  Frame();
  ASSERT_EQ(recorder->seen.size(), 4u * 6u);
  // Side by side, left to right, each running bottom to top of the line.
  for (std::size_t quad = 0; quad < 4; ++quad) {
    const UI::UIVertex* v = &recorder->seen[quad * 6];
    EXPECT_LT(v[0].position.x, v[1].position.x) << quad;
    EXPECT_LT(v[0].position.y, v[4].position.y) << quad;
    if (quad > 0) {
      EXPECT_FLOAT_EQ(v[0].position.x, recorder->seen[quad * 6 - 5].position.x) << quad;
    }
  }
  // Together they cover the line as one quad would: centred in the rectangle.
  EXPECT_NEAR(recorder->seen.front().position.x, -recorder->seen[3 * 6 + 1].position.x, 0.5f);
}

// A canvas seen through a UI camera that shows 10 pixels a world unit: the
// scaler puts it in front of the camera at one pixel a canvas unit, and the
// event system hits the image where it is drawn.
TEST_P(UiDrawingTest, ACameraCanvasDrawsAndTakesHitsAtTheSamePlace) {
  canvasNode->SetActive(false);
  Node* cameraNode = engine.CreateNode("UICamera");
  cameraNode->SetPosition({50, 20, -10});
  auto* camera = cameraNode->AddComponent<Camera>();
  camera->SetOrthographicSize(6);
  camera->SetClearsBackground(false);
  camera->SetDepth(1);
  Node* uiRoot = engine.CreateNode("UIRoot");
  uiRoot->AddComponent<UI::RectTransform>();
  uiRoot->AddComponent<Canvas>()->SetMode(Canvas::RenderMode::ScreenSpaceCamera);
  uiRoot->AddComponent<UI::CanvasScaler>();
  auto* events = engine.CreateNode("EventSystem")->AddComponent<UI::EventSystem>();
  UI::Image* image = AddImage("target", {30, 20}, {20, 20}, kGreen, uiRoot);
  Frame();
  EXPECT_FLOAT_EQ(uiRoot->LocalScale().x, 0.1f);
  EXPECT_EQ(Pixel(110, 80), kGreen);
  EXPECT_EQ(Pixel(101, 71), kGreen);
  EXPECT_EQ(Pixel(99, 80), kBlack);
  EXPECT_EQ(events->Raycast({110, 80}), &image->GetNode());
  EXPECT_EQ(events->Raycast({101, 71}), &image->GetNode());
  EXPECT_EQ(events->Raycast({99, 80}), nullptr);
}

// Red text, then a white run twice its size, then a blue image one em high,
// left to right on one bottom edge.
TEST_P(UiDrawingTest, RichTextDrawsItsRunsInTheirColoursSizesAndImages) {
  auto* rect = AddRect("rich", {0, 0}, {150, 60});
  auto* text = rect->GetNode().AddComponent<UI::RichText>();
  text->SetFontSize(16);
  text->SetText("<color=#FF0000>HH</color><size=32>HH</size><img=box>");
  text->SetImage("box", Sprite::Whole(SolidTexture(kBlue)));
  Frame();
  // Pixel rows count from the bottom.
  int redRight = -1, whiteLeft = 160, whiteRight = -1, blueLeft = 160, redTop = -1, whiteTop = -1;
  int redBottom = 120, blueBottom = 120;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      const Color32 p = Pixel(x, y);
      if (p.r > 200 && p.g < 60 && p.b < 60) {
        redRight = std::max(redRight, x);
        redTop = std::max(redTop, y);
        redBottom = std::min(redBottom, y);
      } else if (p.r > 200 && p.g > 200 && p.b > 200) {
        whiteLeft = std::min(whiteLeft, x);
        whiteRight = std::max(whiteRight, x);
        whiteTop = std::max(whiteTop, y);
      } else if (p == kBlue) {
        blueLeft = std::min(blueLeft, x);
        blueBottom = std::min(blueBottom, y);
      }
    }
  }
  ASSERT_GE(redRight, 0) << "red text";
  ASSERT_GE(whiteRight, 0) << "white text";
  ASSERT_LT(blueBottom, 120) << "the image";
  EXPECT_LT(redRight, whiteLeft);
  EXPECT_LT(whiteRight, blueLeft);
  EXPECT_GT(whiteTop, redTop) << "the larger run stands higher";
  EXPECT_NEAR(redBottom, blueBottom, 6) << "runs share their bottom edge";
}

// One image of each kind; pixel (x, y) is local (x - 80, y - 60).
TEST_P(UiDrawingTest, ImagesDrawSlicedTiledAndFilled) {
  using Type = UI::Image::Type;
  // A red frame three pixels wide round a green centre.
  auto framed = SolidTexture(kGreen);
  // The left half red, the right half blue.
  auto halves = SolidTexture(kBlue);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      if (x < 3 || x > 6 || y < 3 || y > 6) framed->SetPixel(x, y, Color::FromColor32(kRed));
      if (x < 5) halves->SetPixel(x, y, Color::FromColor32(kRed));
    }
  }
  framed->Apply();
  halves->Apply();
  UI::Image* sliced = AddImage("sliced", {-50, 30}, {40, 20}, kWhite);
  sliced->SetSprite(std::make_shared<Sprite>("framed", framed, coil::Rect{0, 0, 10, 10}, Vector2{0.5f, 0.5f}, 100.0f,
                                             SpriteBorder{3, 3, 3, 3}));
  sliced->SetType(Type::Sliced);
  UI::Image* tiled = AddImage("tiled", {12.5f, 30}, {25, 10}, kWhite);
  tiled->SetSprite(Sprite::Whole(halves));
  tiled->SetType(Type::Tiled);
  UI::Image* bar = AddImage("bar", {-50, -20}, {40, 10}, kRed);
  bar->SetType(Type::Filled);
  bar->SetFillMethod(UI::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  UI::Image* ring = AddImage("ring", {20, -20}, {20, 20}, kRed);
  ring->SetType(Type::Filled);
  ring->SetFillAmount(0.25f);
  Frame();
  struct Probe {
    const char* what;
    int x, y;
    Color32 color;
  };
  const Probe probes[] = {
      {"sliced left edge", 11, 90, kRed},      {"sliced centre", 30, 90, kGreen},
      {"sliced centre by the corner", 18, 90, kGreen},
      {"sliced top edge", 30, 99, kRed},       {"sliced corner", 48, 82, kRed},
      {"first tile", 82, 90, kRed},            {"first tile's right", 87, 90, kBlue},
      {"second tile", 92, 90, kRed},           {"second tile's right", 97, 90, kBlue},
      {"cut tile", 102, 90, kRed},             {"past the tiles", 106, 90, kBlack},
      {"bar's filled quarter", 19, 40, kRed},  {"bar's empty rest", 21, 40, kBlack},
      {"ring's filled quarter", 95, 35, kRed}, {"ring after the quarter", 95, 45, kBlack},
      {"ring before the start", 105, 35, kBlack},
  };
  for (const Probe& probe : probes) EXPECT_EQ(Pixel(probe.x, probe.y), probe.color) << probe.what;
}

INSTANTIATE_TEST_SUITE_P(BothPaths, UiDrawingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Raster") : std::string("Sdl");
                         });

}  // namespace
}  // namespace coil::test
