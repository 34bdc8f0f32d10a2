/*
 * Draws the same quad twice, once with a rasteriser in its default state and once with one whose
 * shortcut is switched off, and demands bit-identical pixels and equal coverage counts.
 * ExpectReferencePicture does this for a list of cases; each test supplies the list and a callable
 * that turns off wide kernels, transparent skipping or uniform fills. Both rasterisers share the
 * texture but draw on separate targets that start with the same noise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "render/SoftwareRaster.h"
#include "render/TurnedQuad.h"

namespace coil {
namespace {

// Shared by the noise, the whole-target clip and the comparison loops. The quads below are placed
// for this size, and some are meant to hang over its edges.
constexpr int kTargetSide = 120;

// An opaque target whose every pixel differs from its neighbours, so that a
// blend that reads the wrong pixel or rounds differently shows.
class NoisyTarget {
public:
  // The noise depends on x and y alone, so two targets start out identical and later differences
  // come from the drawing.
  NoisyTarget() : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kTargetSide, kTargetSide, 32, SDL_PIXELFORMAT_ARGB8888)) {
    for (int y = 0; y < kTargetSide; ++y) {
      for (int x = 0; x < kTargetSide; ++x) {
        // Unsigned arithmetic wraps on overflow, which makes the hash well defined and the same on
        // each run.
        const std::uint32_t noise =
            ((static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u)) * 2654435761u;
        // The shift keeps the top 24 bits of the hash as colour and leaves the alpha byte free to
        // be set to 255.
        Row(y)[x] = 0xFF000000u | (noise >> 8);
      }
    }
  }
  ~NoisyTarget() { SDL_FreeSurface(m_surface); }
  // The destructor frees the surface, so a copy would free it a second time.
  NoisyTarget(const NoisyTarget&) = delete;
  NoisyTarget& operator=(const NoisyTarget&) = delete;

  SDL_Surface* Get() const { return m_surface; }
  // The pitch is in bytes and may exceed four times the width, so the row is found on a byte
  // pointer before the cast to pixels.
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch);
  }

private:
  SDL_Surface* m_surface;
};

// Straight RGBA with colour along both axes, a soft disc of alpha with
// transparent corners (inside a transparent margin of `margin` texels), and
// (not opaque) a fully transparent band.
RasterTexture KernelTexture(int width, int height, bool opaque, int margin = 0) {
  // Widening the first factor makes the whole product a size_t calculation instead of an int one.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Distance from the centre, scaled so that 0 is the centre, 1 the middle of an edge and
      // about 1.41 a corner. Alpha below is full up to d = 5/6, falls to 0 at d = 1 and stays 0
      // beyond, which gives the soft rim and the empty corners.
      const double d = std::hypot((x + 0.5) / width - 0.5, (y + 0.5) / height - 0.5) * 2.0;
      // The max keeps a texture one texel wide or high from dividing by zero.
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
      p[3] = opaque ? 255 : static_cast<std::uint8_t>(std::clamp((1.0 - d) * 6.0, 0.0, 1.0) * 255.0);
      // One whole row, such as row 21 of 64, cuts through the disc, so transparent texels also
      // occur between visible ones.
      if (!opaque && y == height / 3) p[3] = 0;
      // Runs last and ignores `opaque`, so an opaque texture needs a margin of 0, for which this
      // condition is never true.
      if (x < margin || y < margin || x >= width - margin || y >= height - margin) p[3] = 0;
    }
  }
  RasterTexture texture;
  texture.AssignRgba(rgba.data(), width, height, width * 4);
  return texture;
}

// Corners and texture coordinates pair up by index: first the u = 0, v = 0 corner, then along u,
// then the opposite one, then along v.
constexpr std::array<SDL_FPoint, 4> kAll{SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The middle half in u and the upper half of the v range, so three of its sides border on texels
// that must not bleed in.
constexpr std::array<SDL_FPoint, 4> kAtlasPart{SDL_FPoint{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}};
constexpr SDL_Rect kWholeTarget{0, 0, kTargetSide, kTargetSide};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// One quad to draw. When `plain` is set, `opaque` and `margin` have no effect, because the kernel
// texture isn't built.
struct PathCase {
  std::string name;
  int width, height;
  bool opaque;
  int margin;  // transparent texels around the disc
  bool linear;
  std::array<SDL_FPoint, 4> corners;
  std::array<SDL_FPoint, 4> uv;
  SDL_Color color;
  SDL_Rect clip;
  // Every texel this colour (straight alpha) instead of the kernel texture.
  std::optional<SDL_Color> plain = std::nullopt;
};

RasterTexture PlainTexture(int width, int height, SDL_Color color) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
  RasterTexture texture;
  texture.AssignRgba(rgba.data(), width, height, width * 4);
  return texture;
}

// Comparing text instead of numbers makes a failed assertion print both pixels as ARGB digits.
// Eight digits and the terminator fit well within the buffer.
std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// Each case drawn by a rasteriser as it starts and by one that `reference`
// sets up: the same pixels covered and every pixel alike.
template <class SetUp>
void ExpectReferencePicture(const std::vector<PathCase>& cases, SetUp reference) {
  for (const PathCase& c : cases) {
    RasterTexture texture =
        c.plain ? PlainTexture(c.width, c.height, *c.plain) : KernelTexture(c.width, c.height, c.opaque, c.margin);
    texture.linear = c.linear;
    NoisyTarget got, want;
    SoftwareRaster raster(got.Get()), referenceRaster(want.Get());
    // Only the reference is changed; `raster` keeps its defaults, so a shortcut that is off by
    // default would go untested here.
    reference(referenceRaster);
    raster.DrawQuad(texture, c.corners, c.uv, c.color, c.clip);
    referenceRaster.DrawQuad(texture, c.corners, c.uv, c.color, c.clip);
    EXPECT_EQ(raster.PixelCount(), referenceRaster.PixelCount()) << c.name;
    // Guards against a case that passes because neither rasteriser drew. It holds for fully
    // transparent quads too, as covered pixels count even when they change nothing.
    EXPECT_GT(raster.PixelCount(), 0u) << c.name;
    for (int y = 0; y < kTargetSide; ++y) {
      for (int x = 0; x < kTargetSide; ++x) {
        ASSERT_EQ(Hex(got.Row(y)[x]), Hex(want.Row(y)[x])) << c.name << " at (" << x << ", " << y << ")";
      }
    }
  }
}

// The AVX2 kernels draw exactly what the SSE2 kernels draw, whatever the
// turn, scale, tint, clip or texture.
TEST(RasterKernelsTest, WideKernelsDrawWhatTheSse2KernelsDraw) {
  // Without the wide kernels both rasterisers would run the same code and the comparison would
  // prove nothing, so the test reports itself as skipped.
  if (!SoftwareRaster::WideKernelsAvailable()) GTEST_SKIP() << "no AVX2 kernels: not built, or the processor lacks AVX2";
  // The cases vary what can steer a span to different code: its length, the direction of the texel
  // steps, opaque or soft texels, the kind of tint, and where the clip or the target cuts it. The
  // quad of 7 x 6 keeps its spans too short for a full group of eight pixels, and the one near
  // (115, 115) reaches the last pixel of the surface.
  const std::vector<PathCase> cases{
      {"turned", 64, 64, false, 0, true, Turned(60, 60, 40, 40, 30), kAll, kWhite, kWholeTarget},
      {"turned a little, long spans", 64, 64, false, 0, true, Turned(60, 60, 55, 20, 3), kAll, kWhite, kWholeTarget},
      {"turned, enlarged", 16, 16, false, 0, true, Turned(58.3, 61.7, 50, 45, 71), kAll, kWhite, kWholeTarget},
      {"turned, shrunk", 128, 96, false, 0, true, Turned(60, 60, 20, 15, 200), kAll, kWhite, kWholeTarget},
      {"sheared", 32, 32, false, 0, true, {SDL_FPoint{10, 10}, {100, 30}, {110, 100}, {20, 80}}, kAll, kWhite,
       kWholeTarget},
      {"mirrored", 64, 64, false, 0, true, Turned(60, 60, -40, 40, 17), kAll, kWhite, kWholeTarget},
      {"opaque", 64, 64, true, 0, true, Turned(60, 60, 40, 40, 45), kAll, kWhite, kWholeTarget},
      {"opaque, faded", 64, 64, true, 0, true, Turned(60, 60, 40, 40, 45), kAll, {255, 255, 255, 140},
       kWholeTarget},
      {"uniform tint", 64, 64, false, 0, true, Turned(60, 60, 40, 40, 123), kAll, {255, 255, 255, 90}, kWholeTarget},
      {"coloured tint", 64, 64, false, 0, true, Turned(60, 60, 40, 40, 250), kAll, {90, 255, 160, 200},
       kWholeTarget},
      {"part of an atlas", 64, 64, false, 0, true, Turned(60, 60, 40, 40, 40), kAtlasPart, kWhite, kWholeTarget},
      {"clipped", 64, 64, false, 0, true, Turned(60, 60, 50, 50, 10), kAll, kWhite, {21, 25, 37, 61}},
      {"over the target's edges", 64, 64, false, 0, true, Turned(110, 8, 45, 45, 60), kAll, kWhite, kWholeTarget},
      {"over the target's last pixel", 64, 64, false, 0, true, Turned(115, 115, 30, 30, 20), kAll, kWhite,
       kWholeTarget},
      {"small, every span shorter than eight", 16, 16, false, 0, true, Turned(40.3, 70.6, 7, 6, 35), kAll,
       {90, 255, 160, 200}, kWholeTarget},
      {"nearest", 24, 24, false, 0, false, Turned(60, 60, 40, 40, 17), kAll, kWhite, kWholeTarget},
      {"along texel rows", 64, 64, false, 0, true, Turned(60.4, 59.7, 37, 37, 0), kAll, kWhite, kWholeTarget},
      {"along texel rows, enlarged", 16, 16, false, 0, true, Turned(59.6, 60.3, 55, 50, 0), kAll, kWhite,
       kWholeTarget},
      {"along texel rows, mirrored", 64, 64, false, 0, true, Turned(60.4, 59.7, -37, 37, 0), kAll, kWhite,
       kWholeTarget},
      {"along texel rows, tinted", 64, 64, false, 0, true, Turned(60.4, 59.7, 41, 30, 0), kAll, {90, 255, 160, 200},
       kWholeTarget},
      {"along texel rows, opaque and faded", 64, 64, true, 0, true, Turned(60.4, 59.7, 41, 30, 0), kAll,
       {255, 255, 255, 200}, kWholeTarget},
      {"along texel rows, clipped", 64, 64, false, 0, true, Turned(60.4, 59.7, 50, 50, 0), kAll, kWhite,
       {23, 31, 45, 33}},
  };
  ExpectReferencePicture(cases, [](SoftwareRaster& raster) { raster.SetWideKernels(false); });
}

// Skipping the pixels that can only sample fully transparent texels leaves
// the picture exactly as drawing every covered pixel does, and counts the
// same pixels covered.
TEST(RasterKernelsTest, SkippingTransparentPixelsKeepsThePicture) {
  // The upper right quarter of the texture, where the disc's rim crosses the part, so transparent
  // and visible texels lie on different sides than for the whole disc.
  const std::array<SDL_FPoint, 4> topRight{SDL_FPoint{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
  // Margins widen the area that can be skipped, while enlarging and shrinking change how many
  // pixels one texel decides. The part from 0 to 0.1 lies wholly outside the disc: the texel at
  // (6, 6) of 64 has d of about 1.13 and so alpha 0. Nothing visible is drawn there, yet the
  // coverage count must still match.
  const std::vector<PathCase> cases{
      {"turned", 64, 64, false, 0, true, Turned(60, 60, 40, 40, 30), kAll, kWhite, kWholeTarget},
      {"turned, with a transparent margin", 64, 64, false, 2, true, Turned(61.3, 58.8, 36, 36, 137), kAll, kWhite,
       kWholeTarget},
      {"wide margin, enlarged", 16, 16, false, 4, true, Turned(60, 60, 50, 50, 12), kAll, kWhite, kWholeTarget},
      {"shrunk", 128, 128, false, 3, true, Turned(60, 60, 18, 18, 250), kAll, kWhite, kWholeTarget},
      {"stretched and sheared", 32, 32, false, 2, true, {SDL_FPoint{10, 10}, {100, 30}, {110, 100}, {20, 80}}, kAll, kWhite,
       kWholeTarget},
      {"mirrored", 64, 64, false, 2, true, Turned(60, 60, -40, 40, 75), kAll, kWhite, kWholeTarget},
      {"unturned, along texel rows", 64, 64, false, 2, true, Turned(60.4, 59.7, 37, 37, 0), kAll, kWhite, kWholeTarget},
      {"quarter turned", 64, 32, false, 2, true, Turned(60.5, 60.5, 40, 20, 90), kAll, kWhite, kWholeTarget},
      {"uniform tint", 64, 64, false, 2, true, Turned(60, 60, 40, 40, 123), kAll, {255, 255, 255, 90}, kWholeTarget},
      {"coloured tint", 64, 64, false, 2, true, Turned(60, 60, 40, 40, 250), kAll, {90, 255, 160, 200}, kWholeTarget},
      {"part of an atlas", 64, 64, false, 2, true, Turned(60, 60, 40, 40, 40), kAtlasPart, kWhite, kWholeTarget},
      {"the atlas part at the disc's edge", 64, 64, false, 2, true, Turned(60, 60, 40, 40, 20), topRight, kWhite,
       kWholeTarget},
      {"a fully transparent part", 64, 64, false, 0, true, Turned(60, 60, 40, 40, 33),
       {SDL_FPoint{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0.1f}}, kWhite, kWholeTarget},
      {"clipped", 64, 64, false, 2, true, Turned(60, 60, 50, 50, 10), kAll, kWhite, {21, 25, 37, 61}},
      {"over the target's edges", 64, 64, false, 2, true, Turned(110, 8, 45, 45, 60), kAll, kWhite, kWholeTarget},
      {"nearest", 24, 24, false, 2, false, Turned(60, 60, 40, 40, 17), kAll, kWhite, kWholeTarget},
  };
  ExpectReferencePicture(cases, [](SoftwareRaster& raster) { raster.SetSkipTransparent(false); });
}

// A texture whose texels are all alike (a plain fill stretched) is filled
// with its tinted texel: the same pixels as sampling it, whatever the
// sampling, turn, tint, clip or alpha.
TEST(RasterKernelsTest, UniformTexturesFillAsTheyWouldSample) {
  // White is opaque, `soft` needs blending and `clear` leaves the target as it was, so a fill has
  // to get each kind of alpha right.
  const SDL_Color white{255, 255, 255, 255}, soft{200, 120, 40, 150}, clear{0, 0, 0, 0};
  // The colour after the clip replaces the kernel texture. A constant texture samples to the same
  // texel wherever it is read, so filling and sampling can be held to exact equality even when
  // turned, clipped or limited to a part.
  const std::vector<PathCase> cases{
      {"stretched, opaque, untinted", 8, 8, true, 0, true, Turned(60.3, 59.6, 45, 40, 0), kAll, kWhite, kWholeTarget,
       white},
      {"stretched, tinted", 8, 8, true, 0, true, Turned(60.3, 59.6, 45, 40, 0), kAll, {90, 255, 160, 200},
       kWholeTarget, white},
      {"stretched, faded", 8, 8, true, 0, true, Turned(60.3, 59.6, 45, 40, 0), kAll, {255, 255, 255, 90},
       kWholeTarget, white},
      {"turned, translucent texels", 8, 8, false, 0, true, Turned(60, 60, 40, 30, 33), kAll, kWhite, kWholeTarget,
       soft},
      {"turned, translucent and tinted", 8, 8, false, 0, true, Turned(60, 60, 40, 30, 33), kAll, {30, 200, 255, 180},
       kWholeTarget, soft},
      {"nearest, part, clipped", 16, 8, false, 0, false, Turned(60, 60, 50, 50, 10), kAtlasPart, kWhite,
       {21, 25, 37, 61}, soft},
      {"one texel per pixel", 20, 20, false, 0, true, {SDL_FPoint{30, 30}, {50, 30}, {50, 50}, {30, 50}}, kAll,
       kWhite, kWholeTarget, soft},
      {"fully transparent", 8, 8, false, 0, true, Turned(60, 60, 40, 30, 0), kAll, kWhite, kWholeTarget, clear},
  };
  ExpectReferencePicture(cases, [](SoftwareRaster& raster) { raster.SetUniformFills(false); });
}

}  // namespace
}  // namespace coil
