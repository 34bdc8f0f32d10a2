#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "render/QuadBatch.h"
#include "render/QuadPlacement.h"
#include "render/SoftwareRaster.h"

namespace coil {
namespace {

constexpr int kSide = 64;
constexpr int kTextWidth = 20;
constexpr int kTextHeight = 10;

// Opaque texels that all differ, so a resampled pixel (a blend of some)
// shows as one that is not among them.
RasterTexture NoiseTexture() {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < kTextWidth * kTextHeight; ++i) {
    const std::uint32_t noise = (static_cast<std::uint32_t>(i) + 1u) * 2654435761u;
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16),
                             static_cast<std::uint8_t>(noise >> 8), 255});
  }
  RasterTexture texture;
  texture.AssignRgba(rgba.data(), kTextWidth, kTextHeight, kTextWidth * 4);
  return texture;
}

struct SnapCase {
  std::string name;
  float scale;
  float turn;  // the transform's off-diagonal part
  bool sized;  // the quad knows the pixel size it was made for
  bool copied;
};

// A quad made for 20 x 10 pixels, shown near that size at a fractional
// position, is drawn at exactly that size on whole pixels with its texels
// copied, centred where it would be; shown further off, turned, or without a
// size it is resampled as placed.
TEST(QuadPlacementTest, QuadsShownNearTheirPixelSizeSnapToIt) {
  const std::vector<SnapCase> cases{
      {"at its size", 1.0f, 0.0f, true, true},
      {"a little larger", 1.03f, 0.0f, true, true},
      {"a little smaller", 0.97f, 0.0f, true, true},
      {"too large", 1.06f, 0.0f, true, false},
      {"turned a little", 1.0f, 0.01f, true, false},
      {"a little larger, no pixel size", 1.03f, 0.0f, false, false},
  };
  const RasterTexture texture = NoiseTexture();
  const std::set<std::uint32_t> texels(texture.texels.begin(), texture.texels.end());
  for (const SnapCase& c : cases) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SoftwareRaster raster(surface);
    QuadBatch batch(nullptr, &raster);
    QuadPlacement quad;
    quad.local = {-kTextWidth * 0.5f, -kTextHeight * 0.5f, static_cast<float>(kTextWidth),
                  static_cast<float>(kTextHeight)};
    quad.localToTarget.a = quad.localToTarget.d = c.scale;
    quad.localToTarget.b = c.turn;
    quad.localToTarget.tx = 31.3f;
    quad.localToTarget.ty = 30.6f;
    if (c.sized) {
      quad.pixelWidth = kTextWidth;
      quad.pixelHeight = kTextHeight;
    }
    ASSERT_TRUE(quad.AddTo(batch, {nullptr, &texture}, Color::White(), SDL_Rect{0, 0, kSide, kSide})) << c.name;
    batch.Flush();

    int left = kSide, right = -1, top = kSide, bottom = -1, resampled = 0;
    for (int y = 0; y < kSide; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                               y * surface->pitch);
      for (int x = 0; x < kSide; ++x) {
        if (row[x] == 0u) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        resampled += texels.count(row[x]) == 0 ? 1 : 0;
      }
    }
    SDL_FreeSurface(surface);
    if (c.copied) {
      // Centred on (31.3, 30.6): from 21.3 and 25.6, rounded.
      EXPECT_EQ(left, 21) << c.name;
      EXPECT_EQ(top, 26) << c.name;
      EXPECT_EQ(right - left + 1, kTextWidth) << c.name;
      EXPECT_EQ(bottom - top + 1, kTextHeight) << c.name;
      EXPECT_EQ(resampled, 0) << c.name;
    } else {
      EXPECT_GT(resampled, 0) << c.name;
    }
  }
}

}  // namespace
}  // namespace coil
