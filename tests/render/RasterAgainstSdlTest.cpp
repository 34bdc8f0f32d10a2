// The headless target draws with Coil's own rasteriser; a window draws
// through SDL. Both must show the same picture, so the same scene goes
// through both here and the frames are compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/ui/Text.h"

namespace coil::test {
namespace {

// Red left half, green right half, blue top row: every turn and flip shows.
std::shared_ptr<Sprite> MarkedSprite(TextureFilterMode filter) {
  auto texture = std::make_shared<Texture>("marked", 12, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // The blue test comes first, so rows 10 and 11 are blue across both halves.
      const Color32 c = y >= 10 ? kBlue : x < 6 ? kRed : kGreen;
      texture->SetPixel(x, y, Color::FromColor32(c));
    }
  }
  texture->SetFilterMode(filter);
  texture->Apply();
  // 12 pixels at 6 per unit make a sprite of 2 x 2 world units.
  return Sprite::Whole(texture, 6);
}

// The half-transparent panel comes first so that the text lies on top of it. This brings blending
// and overlay text into the comparison.
struct Overlay : IOverlay {
  void DrawOverlay(OverlayCanvas& canvas) override {
    canvas.FillRect({4, 4, 60, 14}, {0, 0, 0, 0.5f});
    canvas.DrawText({6, 6}, "fps 60", Color::White(), 12);
  }
};

// One fixed picture, drawn by the back end chosen in the constructor. The constructor also runs
// the single frame, so the target can be read as soon as the object exists. Two scenes share
// nothing and can live side by side.
class Scene {
public:
  explicit Scene(bool softwareRaster) : target(200, 150, Settings(softwareRaster)) {
    engine.SetRenderer(&target.Renderer());
    Node* cameraNode = engine.CreateNode("Main Camera");
    cameraNode->SetPosition({0, 0, -10});
    Camera* camera = cameraNode->AddComponent<Camera>();
    // 15 units over 150 pixels: 10 pixels per unit, with x from -10 to 10 in view.
    camera->SetOrthographicSize(7.5f);
    camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    const std::shared_ptr<Sprite> point = MarkedSprite(TextureFilterMode::Point);
    const std::shared_ptr<Sprite> smooth = MarkedSprite(TextureFilterMode::Bilinear);
    // Covers right angles, odd angles, uneven scales, flips, tints and transparency, with both
    // filter modes.
    const struct {
      Vector3 at;
      float degrees;
      Vector3 scale;
      bool flip;
      Color tint;
      bool smooth;
    } sprites[] = {
        {{-6, 3, 0}, 0, {1, 1, 1}, false, Color::White(), false},
        {{-2, 3, 0}, 90, {1, 1, 1}, false, Color::White(), false},
        {{2, 3, 0}, -90, {1.5f, 1, 1}, true, Color::White(), false},
        {{6, 3, 0}, 30, {1, 1, 1}, false, {1, 1, 1, 0.5f}, false},
        {{-6, -2, 0}, 180, {1, 2, 1}, false, {0.5f, 1, 1, 1}, true},
        {{-1, -2, 0}, 45, {2, 2, 1}, false, Color::White(), true},
        {{4, -3, 0}, 10, {1, 1, 1}, true, {1, 0.5f, 0.5f, 0.8f}, true},
    };
    // Gives every sprite its own order, so the drawing order doesn't rest on how ties are settled.
    int order = 0;
    for (const auto& s : sprites) {
      Node* node = engine.CreateNode("sprite");
      node->SetLocalTRS(s.at, s.degrees, s.scale);
      auto* renderer = node->AddComponent<SpriteRenderer>();
      renderer->SetSprite(s.smooth ? smooth : point);
      renderer->SetColor(s.tint);
      renderer->SetFlipX(s.flip);
      renderer->SetSortingOrder(order++);
    }
    Node* tip = engine.CreateNode("tip");
    tip->SetLocalPosition({0, 6, 0});
    tip->SetLocalScale({0.02f, 0.02f, 1});
    tip->AddComponent<Canvas>();
    auto* text = tip->AddComponent<UI::Text>();
    text->SetText("Hello");
    text->SetFontSize(40);
    engine.AddOverlay(overlay);
    engine.RunFrame(1.0 / 60);
  }
  // The overlay is declared after the engine and so destroyed before it; it has to be taken out
  // while it still exists.
  ~Scene() { engine.RemoveOverlay(overlay); }

  // Static, because it is called to construct target, while the scene's members are still being
  // set up.
  static RenderSettings Settings(bool softwareRaster) {
    RenderSettings settings;
    settings.softwareRaster = softwareRaster;
    return settings;
  }

  Engine engine;
  HeadlessTarget target;
  Overlay overlay;
};

TEST(RasterAgainstSdlTest, BothBackEndsShowTheSameFrame) {
  Scene raster(true), sdl(false);
  // Makes sure that the setting took effect. Otherwise one back end would be compared with itself
  // and the test would pass without showing anything.
  ASSERT_NE(raster.target.Renderer().Raster(), nullptr);
  ASSERT_EQ(sdl.target.Renderer().Raster(), nullptr);
  EXPECT_EQ(raster.target.Renderer().Stats().spritesDrawn, sdl.target.Renderer().Stats().spritesDrawn);

  // A debugging aid: the variable's value is used as a prefix, so "out/a" gives out/a-raster.png
  // and out/a-sdl.png.
  if (const char* dump = std::getenv("COIL_DUMP_FRAMES")) {
    raster.target.SaveScreenshot(std::string(dump) + "-raster.png");
    sdl.target.SaveScreenshot(std::string(dump) + "-sdl.png");
  }
  // Edges may differ by a pixel and bilinear filtering softens what SDL
  // samples nearest; the picture may not differ.
  int differing = 0, total = 0;
  long long sum = 0;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Color32 a = raster.target.PixelAt(x, y), b = sdl.target.PixelAt(x, y);
      // The largest difference among red, green and blue; alpha is not compared.
      const int off = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      differing += off > 48;
      sum += off;
      ++total;
    }
  }
  // With 30000 pixels the limit is 900. The multiplication has to come first, as 3 / 100 is 0 in
  // integers.
  EXPECT_LT(differing, total * 3 / 100) << differing << " of " << total << " pixels differ";
  // Catches small errors spread over the whole picture: if every pixel were off by 10, none would
  // count as differing, but the mean of 10 would fail here.
  EXPECT_LT(static_cast<double>(sum) / total, 8.0);
}

}  // namespace
}  // namespace coil::test
