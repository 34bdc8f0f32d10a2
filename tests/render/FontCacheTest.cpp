/*
 * Checks when the font cache opens and closes faces, with EndFrame called directly in place of a
 * renderer's frames. Get marks a face as used, and a face not asked for during enough frames is
 * closed. Closing also drops the cache's hold on the font asset behind it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/ui/Font.h"
#include "render/FontCache.h"
#include "render/RenderSettings.h"

namespace coil::test {
namespace {

constexpr int kIdleFrames = 10;
// Idle faces are looked for every few frames; this many frames cover it.
constexpr int kFramesToClose = kIdleFrames + 64;

// Gives the cache a real asset to hold, made from the default font's bytes, so its owners can be
// counted.
std::shared_ptr<const Font> PackagedDefaultFont() {
  std::ifstream file(RenderSettings::DefaultFontPath(), std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return std::make_shared<Font>("packaged", "", std::move(bytes));
}

TEST(FontCache, FacesInUseStayOpenAndIdleOnesClose) {
  FontCache fonts(RenderSettings::DefaultFontPath(), kIdleFrames);
  const FontCache::Face* kept = fonts.Get(nullptr, 12);
  ASSERT_NE(kept, nullptr);
  // Ids are copied out because a face pointer must not be read once its face may have closed.
  const std::uint64_t keptId = kept->id;
  const FontCache::Face* idle = fonts.Get(nullptr, 30);
  ASSERT_NE(idle, nullptr);
  const std::uint64_t idleId = idle->id;
  for (int i = 0; i < kFramesToClose; ++i) {
    EXPECT_EQ(fonts.Get(nullptr, 12)->id, keptId) << "frame " << i;
    fonts.EndFrame();
  }
  EXPECT_EQ(fonts.Size(), 1u);
  const FontCache::Face* reopened = fonts.Get(nullptr, 30);
  ASSERT_NE(reopened, nullptr);
  EXPECT_NE(reopened->id, idleId) << "a reopened face is a new face to the caches keyed by it";
  EXPECT_EQ(fonts.Size(), 2u);
}

TEST(FontCache, AnAssetWhoseFacesAllWentIdleIsNoLongerHeld) {
  FontCache fonts(RenderSettings::DefaultFontPath(), kIdleFrames);
  const std::shared_ptr<const Font> font = PackagedDefaultFont();
  ASSERT_NE(fonts.Get(font, 14), nullptr);
  // More than one owner shows that the cache holds the asset too; at the end only the test's own
  // pointer may remain.
  EXPECT_GT(font.use_count(), 1);
  for (int i = 0; i < kFramesToClose; ++i) fonts.EndFrame();
  EXPECT_EQ(fonts.Size(), 0u);
  EXPECT_EQ(font.use_count(), 1);
}

}  // namespace
}  // namespace coil::test
