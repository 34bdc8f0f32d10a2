/*
 * Checks SoftwareRaster against expectations worked out separately. ReferenceQuad computes in
 * doubles what a quad should look like, and the parameterised test compares each drawn pixel with
 * it. The other tests cover shared edges, input that must draw nothing, rectangle fills,
 * conversion of surfaces to premultiplied texels, and the row copies of opaque unturned quads with
 * their bounded cache. Surface owns the SDL pixels that a rasteriser draws into, so it has to
 * outlive that rasteriser.
 */
#include "render/SoftwareRaster.h"
#include "render/TurnedQuad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace coil {
namespace {

// ReferenceQuad and the comparison loops use this size directly, so a Surface made with another
// size can't be passed through them.
constexpr int kSize = 96;

// A surface like the headless target's, filled with one colour.
class Surface {
public:
  explicit Surface(SDL_Color fill = {30, 60, 90, 255}, int width = kSize, int height = kSize)
      : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    // The alpha of `fill` is ignored and 255 written instead, so the target starts out opaque.
    SDL_FillRect(m_surface, nullptr, SDL_MapRGBA(m_surface->format, fill.r, fill.g, fill.b, 255));
  }
  ~Surface() { SDL_FreeSurface(m_surface); }
  // The surface is freed in the destructor, so a copy would free it twice.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  SDL_Surface* Get() const { return m_surface; }
  // Returns a reference into the surface's memory, found through the pitch in bytes. Nothing
  // checks the range, so x and y must lie inside the surface.
  std::uint32_t& At(int x, int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch)[x];
  }

private:
  SDL_Surface* m_surface;
};

// For these ARGB pixels a shift of 24 picks alpha, 16 red, 8 green and 0 blue.
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Straight RGBA texels with a pattern that shows every kind of mistake:
// colours that change along both axes, a transparent corner block and soft
// alpha elsewhere.
std::vector<std::uint8_t> PatternRgba(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
      // Outside the clear corner alpha runs from 128 to 255 along the diagonals, so no texel there
      // is nearly invisible and a wrong neighbour shows in the blend.
      p[3] = x < width / 4 && y < height / 4 ? 0 : static_cast<std::uint8_t>(128 + (x + y) % 128);
    }
  }
  return rgba;
}

// A plain floating-point model of what DrawQuad must produce: for every pixel
// centre inside the quad and the clip, the texel sample (bilinear with edges
// clamped to the shown part, or nearest), tinted, blended over the target.
void ReferenceQuad(const std::vector<std::uint8_t>& rgba, int width, int height, bool linear,
                   const std::array<SDL_FPoint, 4>& corners, const std::array<SDL_FPoint, 4>& uv, SDL_Color color,
                   const SDL_Rect& clip, std::vector<std::array<double, 3>>& target, std::vector<int>& covered) {
  // The quad is taken as a parallelogram: corner 0 is the origin and the edges to corners 1 and 3
  // are the axes. Corner 2 is used only in the edge test, so it must equal corner 1 plus corner 3
  // minus corner 0.
  const double ox = corners[0].x, oy = corners[0].y;
  const double e1x = corners[1].x - ox, e1y = corners[1].y - oy, e2x = corners[3].x - ox, e2y = corners[3].y - oy;
  // Used as a divisor below, so the model must not be given a quad whose two axes are parallel.
  // Its sign may be either, which lets mirrored quads through.
  const double det = e1x * e2y - e1y * e2x;
  double minU = 1, maxU = 0, minV = 1, maxV = 0;
  for (const SDL_FPoint& p : uv) {
    minU = std::min<double>(minU, p.x);
    maxU = std::max<double>(maxU, p.x);
    minV = std::min<double>(minV, p.y);
    maxV = std::max<double>(maxV, p.y);
  }
  // First and last texel of the shown part, both inclusive. For u from 0.25 to 0.75 of 64 texels
  // that is 16 to 47, and filtering at the border repeats texel 47 rather than reading 48.
  const int rx0 = static_cast<int>(std::round(minU * width)), rx1 = static_cast<int>(std::round(maxU * width)) - 1;
  const int ry0 = static_cast<int>(std::round(minV * height)), ry1 = static_cast<int>(std::round(maxV * height)) - 1;
  const auto texel = [&](int x, int y, int channel) {
    x = std::clamp(x, rx0, rx1);
    y = std::clamp(y, ry0, ry1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    // Premultiplied, as filtering must be done.
    return channel == 3 ? p[3] / 255.0 : p[channel] / 255.0 * (p[3] / 255.0);
  };
  // The clip is cut to the target first, so the indices into `target` and `covered` stay in range
  // when a quad or clip reaches beyond it.
  for (int y = std::max(clip.y, 0); y < std::min(clip.y + clip.h, kSize); ++y) {
    for (int x = std::max(clip.x, 0); x < std::min(clip.x + clip.w, kSize); ++x) {
      const double dx = x + 0.5 - ox, dy = y + 0.5 - oy;
      // Centres on an edge may go either way.
      bool onEdge = false;
      // The cross product divided by the edge length is the distance from the edge's line, so this
      // flags centres within a thousandth of a pixel of it. The line is not limited to the edge
      // itself, so a few centres outside the quad are flagged too.
      for (std::size_t i = 0; i < 4; ++i) {
        const SDL_FPoint a = corners[i], b = corners[(i + 1) % 4];
        const double ex = b.x - a.x, ey = b.y - a.y;
        onEdge = onEdge || std::fabs(ex * (y + 0.5 - a.y) - ey * (x + 0.5 - a.x)) < 1e-3 * std::hypot(ex, ey);
      }
      if (onEdge) {
        // -1 takes the pixel out of the comparison, because rounding in single precision could put
        // its centre on either side.
        covered[static_cast<std::size_t>(y) * kSize + x] = -1;
        continue;
      }
      // Solves centre = corner 0 + s * axis 1 + t * axis 2 by Cramer's rule. Both run from 0 up to
      // but not including 1 inside the quad.
      const double s = (dx * e2y - dy * e2x) / det, t = (e1x * dy - e1y * dx) / det;
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      const double u = (uv[0].x + s * (uv[1].x - uv[0].x) + t * (uv[3].x - uv[0].x)) * width;
      const double v = (uv[0].y + s * (uv[1].y - uv[0].y) + t * (uv[3].y - uv[0].y)) * height;
      std::array<double, 4> sample{};
      for (int c = 0; c < 4; ++c) {
        if (linear) {
          // Texel centres lie at half units, so u = 10.25 becomes 9.75: texel 9 with weight 0.25
          // and texel 10 with 0.75. floor is needed here, since a plain cast would round -0.25 up
          // to 0.
          const double fu = u - 0.5, fv = v - 0.5;
          const int iu = static_cast<int>(std::floor(fu)), iv = static_cast<int>(std::floor(fv));
          const double wu = fu - iu, wv = fv - iv;
          sample[c] = (texel(iu, iv, c) * (1 - wu) + texel(iu + 1, iv, c) * wu) * (1 - wv) +
                      (texel(iu, iv + 1, c) * (1 - wu) + texel(iu + 1, iv + 1, c) * wu) * wv;
        } else {
          sample[c] = texel(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)), c);
        }
      }
      const double tintAlpha = color.a / 255.0;
      const std::array<double, 3> tint{color.r / 255.0, color.g / 255.0, color.b / 255.0};
      const double alpha = sample[3] * tintAlpha;
      std::array<double, 3>& out = target[static_cast<std::size_t>(y) * kSize + x];
      // The sample is already multiplied by its own alpha, so only the tint's colour and alpha are
      // applied before the target is added with the rest, 1 - alpha.
      for (int c = 0; c < 3; ++c) out[c] = sample[c] * tint[c] * tintAlpha + out[c] * (1 - alpha);
      // Counts up instead of setting a flag, so the sum of the marks can be compared with the
      // rasteriser's own pixel count.
      ++covered[static_cast<std::size_t>(y) * kSize + x];
    }
  }
}

constexpr std::array<SDL_FPoint, 4> kWhole{SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr SDL_Rect kEverywhere{0, 0, kSize, kSize};

// One draw to compare with the model. The name is also turned into the test's name, so two cases
// must not end up the same after their punctuation is replaced.
struct QuadCase {
  std::string name;
  int textureWidth, textureHeight;
  bool linear;
  std::array<SDL_FPoint, 4> corners;
  std::array<SDL_FPoint, 4> uv;
  SDL_Color color;
  SDL_Rect clip;
};

class RasterMatchesTheModel : public ::testing::TestWithParam<QuadCase> {};

// Every path of the rasteriser (copies, spans along texel rows, turned spans
// two pixels at a time and singly, clamped edges) against the model: the
// same pixels covered, colours within rounding.
TEST_P(RasterMatchesTheModel, PixelForPixel) {
  const QuadCase& c = GetParam();
  const SDL_Color background{30, 60, 90, 255};
  Surface surface(background);
  const std::vector<std::uint8_t> rgba = PatternRgba(c.textureWidth, c.textureHeight);
  RasterTexture texture;
  texture.AssignRgba(rgba.data(), c.textureWidth, c.textureHeight, c.textureWidth * 4);
  texture.linear = c.linear;
  SoftwareRaster raster(surface.Get());
  raster.DrawQuad(texture, c.corners, c.uv, c.color, c.clip);

  // The model starts from the same background as the surface, so pixels outside the quad are
  // compared as well and a stray write fails.
  std::vector<std::array<double, 3>> model(kSize * kSize, {background.r / 255.0, background.g / 255.0, background.b / 255.0});
  std::vector<int> covered(kSize * kSize, 0);
  ReferenceQuad(rgba, c.textureWidth, c.textureHeight, c.linear, c.corners, c.uv, c.color, c.clip, model, covered);

  int coveredPixels = 0, onEdges = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::uint32_t got = surface.At(x, y);
      const std::array<double, 3>& want = model[static_cast<std::size_t>(y) * kSize + x];
      const int cover = covered[static_cast<std::size_t>(y) * kSize + x];
      if (cover < 0) {
        ++onEdges;
        continue;
      }
      coveredPixels += cover;
      for (int ch = 0; ch < 3; ++ch) {
        // Channels 0, 1 and 2 map to shifts 16, 8 and 0, which is red, green and blue. The
        // allowance of 3 steps leaves room for the rasteriser's integer rounding and its coarser
        // filter weights.
        const int difference = std::abs(Channel(got, 16 - 8 * ch) - static_cast<int>(std::lround(want[ch] * 255)));
        ASSERT_LE(difference, 3) << c.name << " at (" << x << ", " << y << ") channel " << ch << ": got "
                                 << Channel(got, 16 - 8 * ch) << ", want " << want[ch] * 255 << ", covered "
                                 << covered[static_cast<std::size_t>(y) * kSize + x];
      }
    }
  }
  EXPECT_GT(coveredPixels, 0) << c.name;
  // Each centre on an edge may or may not have been drawn, so the counts can differ by as many
  // pixels as were left out above.
  EXPECT_NEAR(static_cast<double>(raster.PixelCount()), coveredPixels, onEdges) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Quads, RasterMatchesTheModel,
    ::testing::Values(
        QuadCase{"copy", 40, 30, true, {SDL_FPoint{10, 20}, {50, 20}, {50, 50}, {10, 50}}, kWhole,
                 {255, 255, 255, 255}, kEverywhere},
        QuadCase{"mirrored copy", 40, 30, true, {SDL_FPoint{50, 20}, {10, 20}, {10, 50}, {50, 50}}, kWhole,
                 {255, 255, 255, 255}, kEverywhere},
        QuadCase{"shrunk along rows", 64, 64, true, Turned(48.3, 47.6, 20.2, 20.2, 0), kWhole, {255, 255, 255, 255},
                 kEverywhere},
        QuadCase{"enlarged along rows, tinted", 16, 16, true, Turned(40.1, 44.9, 33, 27, 0), kWhole,
                 {200, 120, 255, 180}, kEverywhere},
        QuadCase{"turned", 64, 64, true, Turned(48, 48, 30, 24, 30), kWhole, {255, 255, 255, 255}, kEverywhere},
        QuadCase{"quarter turned", 32, 16, true, Turned(47.5, 48.5, 30, 20, 90), kWhole, {255, 255, 255, 255},
                 kEverywhere},
        QuadCase{"turned and tinted", 64, 64, true, Turned(45, 50, 36, 36, 123), kWhole, {90, 255, 160, 200},
                 kEverywhere},
        QuadCase{"faded", 64, 64, true, Turned(45, 50, 36, 36, 200), kWhole, {255, 255, 255, 100}, kEverywhere},
        QuadCase{"nearest, turned", 24, 24, false, Turned(48, 48, 30, 30, 17), kWhole, {255, 255, 255, 255},
                 kEverywhere},
        QuadCase{"part of an atlas", 64, 64, true, Turned(48, 48, 30, 30, 40),
                 {SDL_FPoint{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}}, {255, 255, 255, 255},
                 kEverywhere},
        QuadCase{"clipped", 64, 64, true, Turned(48, 48, 40, 40, 10), kWhole, {255, 255, 255, 255},
                 {20, 25, 37, 41}},
        QuadCase{"partly off the target", 64, 64, true, Turned(85, 5, 30, 30, 60), kWhole, {255, 255, 255, 255},
                 kEverywhere},
        QuadCase{"sheared", 32, 32, true, {SDL_FPoint{10, 10}, {60, 20}, {80, 70}, {30, 60}}, kWhole,
                 {255, 255, 255, 255}, kEverywhere}),
    [](const ::testing::TestParamInfo<QuadCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names. "enlarged along
      // rows, tinted" becomes enlarged_along_rows__tinted.
      std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

// Quads sharing an edge (tiles, a snake's segments) cover every pixel along
// it exactly once: no gap, no doubled blend.
TEST(SoftwareRasterTest, NeighbouringQuadsCoverEachPixelOnce) {
  // At 0 and 90 degrees the shared edges run along pixel rows and columns, while 17 and 45 make
  // them cross the grid at a slant.
  for (const double degrees : {0.0, 17.0, 45.0, 90.0}) {
    Surface surface({0, 0, 0, 255});
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    RasterTexture texture;
    texture.AssignRgba(white.data(), 4, 4, 16);
    SoftwareRaster raster(surface.Get());
    // A 2 x 2 block of quads with alpha 128: one layer gives 128, two 192.
    const double r = degrees * 3.14159265358979 / 180.0, c = std::cos(r), s = std::sin(r);
    // Turns a point about the block's centre and then moves it to (48.3, 47.7), so the corners
    // fall between pixels. Neighbours pass equal x and y for a shared corner and thus get
    // identical floats, which the exact coverage of the seam relies on.
    const auto at = [&](double x, double y) {
      return SDL_FPoint{static_cast<float>(48.3 + x * c - y * s), static_cast<float>(47.7 + x * s + y * c)};
    };
    for (int qy = -1; qy <= 0; ++qy) {
      for (int qx = -1; qx <= 0; ++qx) {
        const double x0 = qx * 21.5, y0 = qy * 21.5, x1 = x0 + 21.5, y1 = y0 + 21.5;
        raster.DrawQuad(texture, {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}, kWhole, {255, 255, 255, 128},
                        kEverywhere);
      }
    }
    int inside = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const int red = Channel(surface.At(x, y), 16);
        // A pixel blended by two neighbours would read 192 and fail here.
        ASSERT_TRUE(red == 0 || red == 128) << degrees << " degrees at (" << x << ", " << y << "): " << red;
        inside += red == 128;
      }
    }
    // The block is 43 x 43, or 1849 pixels. The allowance of 172 is its perimeter, because turned
    // edges gain and lose pixels along their length.
    EXPECT_NEAR(inside, 43 * 43, 43 * 4) << degrees << " degrees";
  }
}

// Each call below has one reason to draw nothing: corners on one line, a NaN coordinate, a clip of
// zero width, a tint of alpha 0, a texture without texels and a rectangle of zero width.
TEST(SoftwareRasterTest, DegenerateQuadsAndEmptyClipsDrawNothing) {
  Surface surface;
  // Pixel (10, 10) lies inside the 40 x 40 quads, so a draw that got through with full alpha would
  // change it.
  const std::uint32_t before = surface.At(10, 10);
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  RasterTexture texture;
  texture.AssignRgba(white.data(), 4, 4, 16);
  SoftwareRaster raster(surface.Get());
  const float nan = std::nanf("");
  raster.DrawQuad(texture, {SDL_FPoint{0, 0}, {40, 40}, {80, 80}, {40, 40}}, kWhole, {255, 255, 255, 255}, kEverywhere);
  raster.DrawQuad(texture, {SDL_FPoint{nan, 0}, {40, 0}, {40, 40}, {0, 40}}, kWhole, {255, 255, 255, 255}, kEverywhere);
  raster.DrawQuad(texture, {SDL_FPoint{0, 0}, {40, 0}, {40, 40}, {0, 40}}, kWhole, {255, 255, 255, 255}, {5, 5, 0, 20});
  raster.DrawQuad(texture, {SDL_FPoint{0, 0}, {40, 0}, {40, 40}, {0, 40}}, kWhole, {255, 255, 255, 0}, kEverywhere);
  raster.DrawQuad(RasterTexture{}, {SDL_FPoint{0, 0}, {40, 0}, {40, 40}, {0, 40}}, kWhole, {255, 255, 255, 255},
                  kEverywhere);
  raster.FillRect({0, 0, 0, 50}, {255, 255, 255, 255}, kEverywhere);
  // Rejected draws must not count as covered pixels either, so the check on one pixel isn't the
  // only evidence.
  EXPECT_EQ(raster.PixelCount(), 0u);
  EXPECT_EQ(surface.At(10, 10), before);
}

TEST(SoftwareRasterTest, FillRectBlendsOverPixelsWhoseCentresItCovers) {
  Surface surface({0, 0, 0, 255});
  SoftwareRaster raster(surface.Get());
  // Covers x from 9.6 to 19.6 and y from 20.4 to 25.4. The centres inside are those of columns 10
  // to 19 and rows 20 to 24; centre 9.5 falls just short of the left edge.
  raster.FillRect({9.6f, 20.4f, 10.0f, 5.0f}, {255, 0, 0, 255}, kEverywhere);
  // Drawn second and at half alpha, so its clip of columns 0 to 14 leaves both blended and pure
  // red pixels to look at.
  raster.FillRect({0, 0, 30, 30}, {0, 0, 255, 128}, {0, 0, 15, 30});
  EXPECT_EQ(Channel(surface.At(10, 21), 16), 255 - 128);  // red under half blue
  EXPECT_EQ(Channel(surface.At(10, 21), 0), 128);
  EXPECT_EQ(Channel(surface.At(16, 21), 16), 255);  // outside the blue clip
  EXPECT_EQ(Channel(surface.At(19, 24), 16), 255);
  EXPECT_EQ(Channel(surface.At(20, 21), 16), 0);  // centre 20.5 is past 19.6
  EXPECT_EQ(Channel(surface.At(16, 25), 16), 0);
}

TEST(SoftwareRasterTest, SurfacesOfAnyFormatBecomePremultipliedTexels) {
  // The channel order differs from the ARGB of the texels, so copying the bytes without conversion
  // would swap red and blue.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(source, nullptr);
  auto* pixels = static_cast<std::uint32_t*>(source->pixels);
  pixels[0] = SDL_MapRGBA(source->format, 200, 100, 50, 255);
  pixels[1] = SDL_MapRGBA(source->format, 200, 100, 50, 51);
  RasterTexture texture;
  ASSERT_TRUE(texture.AssignSurface(source));
  // Freed before the texels are read, so the texture has to hold its own copy of the pixels.
  SDL_FreeSurface(source);
  ASSERT_EQ(texture.width, 2);
  EXPECT_EQ(texture.texels[0], 0xFFC86432u);
  EXPECT_EQ(texture.texels[1], 0x3328140Au);  // 200, 100, 50 at alpha 0.2
  // One translucent texel is enough to make the texture not opaque, and opaque copies must not be
  // used for it.
  EXPECT_FALSE(texture.opaque);
  // A null surface is reported through the return value rather than by a crash or an exception.
  EXPECT_FALSE(RasterTexture{}.AssignSurface(nullptr));
}

// The pattern with every texel opaque: a floor tile.
RasterTexture OpaquePattern(int width, int height) {
  std::vector<std::uint8_t> rgba = PatternRgba(width, height);
  // Starts at byte 3 and steps by four, so only the alpha bytes change and the colours stay those
  // of the pattern.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  RasterTexture texture;
  texture.AssignRgba(rgba.data(), width, height, width * 4);
  return texture;
}

// Doesn't sort its arguments: a left greater than right gives a quad mirrored in x, which one of
// the tests below uses.
std::array<SDL_FPoint, 4> Box(float left, float top, float right, float bottom) {
  return {SDL_FPoint{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Which pixels differ from the background colour the surface was filled with.
std::vector<bool> Changed(const Surface& surface, std::uint32_t background) {
  std::vector<bool> changed;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) changed.push_back(surface.At(x, y) != background);
  }
  return changed;
}

struct RowCopyCase {
  std::string name;
  int textureWidth, textureHeight;
  std::array<SDL_FPoint, 4> corners;
  std::array<SDL_FPoint, 4> uv;
  SDL_Rect clip;
};

// Opaque, untinted, unturned quads are copied row by row from the texture
// resampled to their whole-pixel size: the pixels the sampled draw covers,
// holding exactly what it draws for the quad moved to whole pixels.
TEST(SoftwareRasterTest, OpaqueUnturnedQuadsAreRowCopiesOfTheSampledDraw) {
  // Moves each side to the first pixel whose centre is at or after it. 10.3 becomes ceil(9.8) = 10
  // and 50.9 becomes ceil(50.4) = 51, so 41 columns are drawn. A side exactly on a centre, such as
  // 5.5, goes to 5 and includes that pixel.
  const auto snapped = [](const std::array<SDL_FPoint, 4>& corners) {
    std::array<SDL_FPoint, 4> out = corners;
    for (SDL_FPoint& corner : out) {
      corner.x = std::ceil(corner.x - 0.5f);
      corner.y = std::ceil(corner.y - 0.5f);
    }
    return out;
  };
  // Corner 0 has the larger y, so v runs up the screen. This flip still has to take the row copy,
  // unlike a mirroring in x.
  const std::array<SDL_FPoint, 4> upsideDown{SDL_FPoint{10.4f, 70.2f}, {52.9f, 70.2f}, {52.9f, 22.6f}, {10.4f, 22.6f}};
  const std::vector<RowCopyCase> cases{
      {"one texel per pixel", 40, 30, Box(10, 20, 50, 50), kWhole, kEverywhere},
      {"shrunk at a fractional position", 64, 64, Box(10.3f, 20.7f, 50.9f, 61.3f), kWhole, kEverywhere},
      {"enlarged", 16, 16, Box(5.5f, 4.49f, 55.2f, 48.6f), kWhole, kEverywhere},
      {"upside down, as a camera with y up gives", 32, 32, upsideDown, kWhole, kEverywhere},
      {"part of an atlas", 64, 64, Box(20.2f, 30.8f, 60.1f, 70.7f),
       {SDL_FPoint{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}}, kEverywhere},
      {"clipped", 64, 64, Box(8.7f, 8.2f, 88.1f, 80.6f), kWhole, {20, 25, 37, 41}},
      {"partly off the target", 64, 64, Box(-30.6f, 60.3f, 40.2f, 130.9f), kWhole, kEverywhere},
  };
  for (const RowCopyCase& c : cases) {
    const RasterTexture texture = OpaquePattern(c.textureWidth, c.textureHeight);
    Surface copied, sampledHere, sampledSnapped;
    // Read before anything is drawn; the three surfaces start with the same fill, so one value
    // serves for them all.
    const std::uint32_t background = copied.At(0, 0);
    SoftwareRaster copier(copied.Get());
    copier.DrawQuad(texture, c.corners, c.uv, {255, 255, 255, 255}, c.clip);
    // Shows that the copying path was really taken; otherwise the comparison would be of sampling
    // with itself.
    EXPECT_EQ(copier.CopiedQuadCount(), 1u) << c.name;
    SoftwareRaster sampler(sampledHere.Get());
    sampler.SetRowCopies(false);
    sampler.DrawQuad(texture, c.corners, c.uv, {255, 255, 255, 255}, c.clip);
    SoftwareRaster snappedSampler(sampledSnapped.Get());
    snappedSampler.SetRowCopies(false);
    // Two sampled draws are needed: the one at the original corners says which pixels must be
    // covered, and this one at the snapped corners says which colours they must hold.
    snappedSampler.DrawQuad(texture, snapped(c.corners), c.uv, {255, 255, 255, 255}, c.clip);

    EXPECT_EQ(Changed(copied, background), Changed(sampledHere, background)) << c.name;
    EXPECT_EQ(copier.PixelCount(), sampler.PixelCount()) << c.name;
    // Within one step: the sampled draw's own rounding depends on where a
    // clip starts its spans.
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        for (const int shift : {0, 8, 16, 24}) {
          ASSERT_LE(std::abs(Channel(copied.At(x, y), shift) - Channel(sampledSnapped.At(x, y), shift)), 1)
              << c.name << " at (" << x << ", " << y << ")";
        }
      }
    }
  }
}

// Tinted, faded, translucent, turned or mirrored quads are sampled.
TEST(SoftwareRasterTest, OnlyOpaqueUntintedUnturnedQuadsAreRowCopies) {
  // Each draw breaks a single condition for copying, so a condition dropped from the rasteriser
  // shows up as a copied quad.
  Surface surface;
  SoftwareRaster raster(surface.Get());
  const RasterTexture opaque = OpaquePattern(32, 32);
  const std::vector<std::uint8_t> soft = PatternRgba(32, 32);
  RasterTexture translucent;
  translucent.AssignRgba(soft.data(), 32, 32, 32 * 4);
  raster.DrawQuad(opaque, Box(10, 10, 50, 50), kWhole, {255, 200, 255, 255}, kEverywhere);
  raster.DrawQuad(opaque, Box(10, 10, 50, 50), kWhole, {255, 255, 255, 254}, kEverywhere);
  raster.DrawQuad(translucent, Box(10, 10, 50, 50), kWhole, {255, 255, 255, 255}, kEverywhere);
  raster.DrawQuad(opaque, Turned(40, 40, 20, 20, 5), kWhole, {255, 255, 255, 255}, kEverywhere);
  // Left and right are swapped here, so the texels of a row would have to be written in reverse,
  // which a plain row copy can't do.
  raster.DrawQuad(opaque, Box(50, 10, 10, 50), kWhole, {255, 255, 255, 255}, kEverywhere);
  // The five quads must still be drawn; a copy count of 0 alone would also hold if they had been
  // rejected.
  EXPECT_EQ(raster.QuadCount(), 5u);
  EXPECT_EQ(raster.CopiedQuadCount(), 0u);
}

// A texture keeps a few sizes (a zooming camera needs one or two at a time),
// and new texels drop them.
TEST(SoftwareRasterTest, ScaledCopiesAreBoundedAndFollowTheTexels) {
  Surface surface;
  SoftwareRaster raster(surface.Get());
  RasterTexture texture = OpaquePattern(32, 32);
  // Twenty different sizes, each asking for its own resampled copy of the one texture.
  for (int size = 20; size < 40; ++size) {
    raster.DrawQuad(texture, Box(0, 0, static_cast<float>(size), static_cast<float>(size)), kWhole,
                    {255, 255, 255, 255}, kEverywhere);
  }
  // Exact equality shows two things: older copies are dropped once the limit is reached, and the
  // copies are in fact being kept.
  EXPECT_EQ(texture.scaledCopies.size(), SoftwareRaster::kScaledCopiesPerTexture);
  // Every byte is 255, so these texels are opaque white.
  const std::vector<std::uint8_t> red(32 * 32 * 4, 255);
  texture.AssignRgba(red.data(), 32, 32, 32 * 4);
  // 39 was the last size drawn in the loop, so its copy would be reused if the new texels had not
  // dropped it, and the old pattern would show at (20, 20).
  raster.DrawQuad(texture, Box(0, 0, 39, 39), kWhole, {255, 255, 255, 255}, kEverywhere);
  EXPECT_EQ(surface.At(20, 20), 0xFFFFFFFFu);
  // Only the copy just made is left, so the other sizes were dropped as well and not merely passed
  // over.
  EXPECT_EQ(texture.scaledCopies.size(), 1u);
}

}  // namespace
}  // namespace coil
