/*
 * Checks drawing through overlays, the saving of frames as PNG files and the limits of the
 * headless target. Overlay tests wrap a lambda in an overlay, register it with the engine and run
 * a frame, during which the lambda draws and may measure text or hold expectations of its own.
 * Screenshot tests load the written file back and compare it with the target's pixels. Screen rows
 * count from the bottom but image rows from the top, so each comparison turns y around as 119 - y.
 */
#include <functional>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "support/EngineLogCapture.h"
#include "support/TempFolder.h"

namespace coil::test {
namespace {

// An overlay that runs a drawing function each frame.
class LambdaOverlay : public IOverlay {
public:
  explicit LambdaOverlay(std::function<void(OverlayCanvas&)> draw) : m_draw(std::move(draw)) {}
  void DrawOverlay(OverlayCanvas& canvas) override { m_draw(canvas); }

private:
  std::function<void(OverlayCanvas&)> m_draw;
};

class OverlayTest : public RenderFixture {
protected:
  // Frame() calls draw before this returns, so draw may capture the caller's locals by reference
  // and fill them in. The overlay is a local object and must leave the engine before it goes out
  // of scope.
  void DrawOnce(std::function<void(OverlayCanvas&)> draw) {
    LambdaOverlay overlay(std::move(draw));
    engine.AddOverlay(overlay);
    Frame();
    engine.RemoveOverlay(overlay);
  }
  // The test is a plain function pointer, so only lambdas without captures can be passed.
  int CountLit(int x0, int y0, int x1, int y1, bool (*test)(Color32)) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += test(Pixel(x, y)) ? 1 : 0;
    return count;
  }
};

// The red rectangle covers x 10 to 29 and y 5 to 14; its far edges are not included.
// Half-transparent white over blue gives 0.5 * 255, about 128, in red and green and leaves blue at
// 255. The sprite's order of 30000 doesn't lift it above the overlay.
TEST_F(OverlayTest, FillRectCoversScreenPixelsFromTheBottomLeft) {
  AddSprite({0, 0, 0}, kBlue, 30000);
  DrawOnce([](OverlayCanvas& canvas) {
    EXPECT_EQ(canvas.Size(), (Vector2{160, 120}));
    canvas.FillRect({10, 5, 20, 10}, Color::Red());
    canvas.FillRect({75, 55, 10, 10}, {1, 1, 1, 0.5f});  // over the blue sprite
    canvas.FillRect({100, 100, -5, 10}, Color::Green());
  });
  EXPECT_EQ(Pixel(10, 5), kRed);
  EXPECT_EQ(Pixel(29, 14), kRed);
  EXPECT_EQ(Pixel(30, 14), kBlack);
  EXPECT_EQ(Pixel(10, 15), kBlack);
  EXPECT_TRUE(Near(Pixel(80, 60), {128, 128, 255, 255}));
  // The counted area reaches to both sides of x = 100, so a rectangle drawn leftwards from there
  // would be found as well.
  EXPECT_EQ(CountLit(90, 95, 110, 115, [](Color32 p) { return p.g > 0; }), 0) << "a negative width draws nothing";
}

TEST_F(OverlayTest, DrawTextSitsOnItsBaselineAndMeasuresItself) {
  Vector2 measured, twoLines, longer;
  DrawOnce([&](OverlayCanvas& canvas) {
    canvas.DrawText({10, 60}, "Console", Color::Green(), 20);
    measured = canvas.MeasureText("Console", 20);
    longer = canvas.MeasureText("Console window", 20);
    twoLines = canvas.MeasureText("Console\nlog", 20);
  });
  const auto green = [](Color32 p) { return p.g > 128 && p.r < 64; };
  // The text starts at x = 10; the extra 1 makes up for the cast, which drops the fraction of the
  // width.
  const int right = 10 + static_cast<int>(measured.x) + 1;
  // Capitals rise from the baseline; nothing but descenders goes below it.
  EXPECT_GT(CountLit(10, 60, right, 76, green), 50);
  // Covers rows 40 to 58. Row 59, directly under the baseline, is left out of the check.
  EXPECT_EQ(CountLit(10, 40, right, 59, green), 0);
  EXPECT_EQ(CountLit(right + 1, 0, 160, 120, green), 0) << "the text stays within its measured width";
  EXPECT_GT(measured.x, 40.0f);
  EXPECT_GE(measured.y, 20.0f);
  EXPECT_GT(longer.x, measured.x);
  // The width of several lines is that of the widest, here "Console" and not "log", while the
  // heights add up.
  EXPECT_FLOAT_EQ(twoLines.x, measured.x);
  EXPECT_FLOAT_EQ(twoLines.y, 2 * measured.y);
}

// The lambda reads the loop counter by reference. Frames 0 to 2 draw "fps 60" and three different
// "frame n" lines, which makes four cached lines and four renderings.
TEST_F(OverlayTest, TextLinesAreCachedWhileDrawnAndFreedWhenIdle) {
  int frame = 0;
  LambdaOverlay overlay([&](OverlayCanvas& canvas) {
    canvas.DrawText({0, 20}, "fps 60", Color::White(), 16);
    if (frame < 3) canvas.DrawText({0, 40}, "frame " + std::to_string(frame), Color::White(), 16);
  });
  engine.AddOverlay(overlay);
  for (; frame < 3; ++frame) Frame();
  EXPECT_EQ(target.Renderer().Stats().cachedTextLines, 4u);
  EXPECT_EQ(target.Renderer().Stats().textRenders, 4u);
  // Goes on counting from 3, where the lambda stops drawing the second line. The 40 frames beyond
  // the idle limit leave room for lines to be freed somewhat later than the limit. The rendering
  // count must stay at 4, so "fps 60" was kept and not rendered anew.
  for (; frame < 3 + target.Renderer().Settings().textIdleFrames + 40; ++frame) Frame();
  EXPECT_EQ(target.Renderer().Stats().cachedTextLines, 1u) << "only the line still drawn stays";
  EXPECT_EQ(target.Renderer().Stats().textRenders, 4u);
  engine.RemoveOverlay(overlay);
}

// Here y counts from the top of the image. Rows are pitch bytes apart, which can be more than
// width times pixel size. For a format without alpha, SDL_GetRGBA reports 255.
Color32 ReadPng(SDL_Surface* image, int x, int y) {
  Uint32 value = 0;
  const auto* row = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch;
  SDL_memcpy(&value, row + x * image->format->BytesPerPixel, image->format->BytesPerPixel);
  Color32 c;
  SDL_GetRGBA(value, image->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

using ScreenshotTest = RenderFixture;

// The sprites lie off centre, at screen (60, 70) and (110, 40), so a mirrored or upside-down file
// would not match. PNG is lossless, which allows an exact comparison even for the blended sprite.
TEST_F(ScreenshotTest, PngHoldsTheFramePixelForPixel) {
  TempFolder folder;
  camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
  AddSprite({-2, 1, 0}, kRed);
  AddSprite({3, -2, 0}, kGreen)->SetColor({1, 1, 1, 0.5f});
  Frame();
  const std::string path = (folder / "frame.png").string();
  ASSERT_TRUE(target.SaveScreenshot(path));

  SDL_Surface* image = IMG_Load(path.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 160);
  EXPECT_EQ(image->h, 120);
  int mismatches = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) mismatches += ReadPng(image, x, 119 - y) == Pixel(x, y) ? 0 : 1;
  EXPECT_EQ(mismatches, 0);
  SDL_FreeSurface(image);
}

// The sprite is added after the request and must still be in the picture, so the file can't be
// written at the time of the request. Image row 59 is screen row 119 - 59 = 60.
TEST_F(ScreenshotTest, RequestedScreenshotIsTakenAtTheNextPresent) {
  TempFolder folder;
  const std::string path = (folder / "next.png").string();
  target.Renderer().RequestScreenshot(path);
  AddSprite({0, 0, 0}, kRed);
  Frame();
  SDL_Surface* image = IMG_Load(path.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(ReadPng(image, 80, 59), kRed);
  SDL_FreeSurface(image);
}

TEST_F(ScreenshotTest, UnwritablePathFailsAndIsLogged) {
  EngineLogCapture log;
  Frame();
  EXPECT_FALSE(target.SaveScreenshot("no-such-folder/for/frame.png"));
  EXPECT_TRUE(log.HasErrorStartingWith("SdlRenderer.SaveScreenshot: cannot write \"no-such-folder/for/frame.png\""));
}

// Tries zero, a negative size and one more than the largest size.
TEST(HeadlessTargetTest, RefusesSizesOutsideTheRange) {
  EXPECT_THROW(HeadlessTarget(0, 10), std::invalid_argument);
  EXPECT_THROW(HeadlessTarget(10, -1), std::invalid_argument);
  EXPECT_THROW(HeadlessTarget(HeadlessTarget::kMaxSize + 1, 1), std::invalid_argument);
}

TEST(HeadlessTargetTest, EngineScreenSizeFollowsTheTarget) {
  Engine engine;
  HeadlessTarget target(320, 200);
  engine.SetRenderer(&target.Renderer());
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(engine.GetInput().ScreenWidth(), 320);
  EXPECT_EQ(engine.GetInput().ScreenHeight(), 200);
  // Reading outside the target is allowed and gives a default Color32. Rows run from 0 to 199, so
  // 200 is the first one outside.
  EXPECT_EQ(target.PixelAt(-1, 0), Color32{});
  EXPECT_EQ(target.PixelAt(0, 200), Color32{});
}

}  // namespace
}  // namespace coil::test
