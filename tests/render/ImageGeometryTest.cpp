/*
 * Calls BuildImageGeometry with images of several types and checks the pieces it appends to a
 * vector. Simple, sliced and tiled images are compared with hand-written lists, in order. Radial
 * and straight fills are judged by total area and by points inside and outside the pieces, since
 * their slanted edges are cut into bands. The remaining tests pin the tile cap, the order of
 * aspect fitting and filling, and which values the fill setters clamp or refuse.
 */
#include "render/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace coil {
namespace {

using Type = UI::Image::Type;
using Method = UI::Image::FillMethod;

// A 40x20 sprite alone in its texture, one local unit per pixel.
ImageSource Source(SpriteBorder border = {}) { return {{0, 0, 40, 20}, border, 40, 20, 1.0f}; }

// One image setup with the exact pieces it must give. The list is compared as a vector, so a
// change in the order of emission (row by row from y = 0, left to right) fails as well.
struct Case {
  std::string name;
  Type type;
  SpriteBorder border;
  Rect rect;
  std::vector<ImageQuad> quads;
  // The two flags come last with defaults, so most rows can leave them out; a row that sets
  // preserveAspect has to spell out fillCenter first.
  bool fillCenter = true;
  bool preserveAspect = false;
};

TEST(ImageGeometryTest, PiecesOfEachKind) {
  // The borders run left, top, right, bottom, with v = 0 at local y = 0. In "sliced nine" the 4
  // and 8 on a 40 wide sprite give u 0.1 and 1 - 8/40 = 0.8, leaving 100 - 4 - 8 = 88 for the
  // middle. In the shrunk case 10 + 30 exceeds the width of 20, so both are halved to 5 and 15 and
  // the middle column vanishes. The last case has 35 units between its borders: one tile of 20 and
  // a cut one of 15, ending at u 0.25 + 15/40 = 0.625.
  const std::vector<Case> cases = {
      {"simple stretches", Type::Simple, {}, {0, 0, 100, 10}, {{{0, 0, 100, 10}, 0, 0, 1, 1}}},
      {"simple keeps aspect across", Type::Simple, {}, {0, 0, 100, 10}, {{{40, 0, 20, 10}, 0, 0, 1, 1}}, true, true},
      {"simple keeps aspect upright", Type::Simple, {}, {0, 0, 40, 100}, {{{0, 40, 40, 20}, 0, 0, 1, 1}}, true,
       true},
      {"sliced ignores aspect", Type::Sliced, {}, {0, 0, 100, 10}, {{{0, 0, 100, 10}, 0, 0, 1, 1}}, true, true},
      {"sliced nine",
       Type::Sliced,
       {4, 2, 8, 6},
       {0, 0, 100, 50},
       {{{0, 0, 4, 2}, 0, 0, 0.1f, 0.1f},
        {{4, 0, 88, 2}, 0.1f, 0, 0.8f, 0.1f},
        {{92, 0, 8, 2}, 0.8f, 0, 1, 0.1f},
        {{0, 2, 4, 42}, 0, 0.1f, 0.1f, 0.7f},
        {{4, 2, 88, 42}, 0.1f, 0.1f, 0.8f, 0.7f},
        {{92, 2, 8, 42}, 0.8f, 0.1f, 1, 0.7f},
        {{0, 44, 4, 6}, 0, 0.7f, 0.1f, 1},
        {{4, 44, 88, 6}, 0.1f, 0.7f, 0.8f, 1},
        {{92, 44, 8, 6}, 0.8f, 0.7f, 1, 1}}},
      {"sliced hollow, borders shrunk",
       Type::Sliced,
       {10, 5, 30, 5},
       {0, 0, 20, 30},
       {{{0, 0, 5, 5}, 0, 0, 0.25f, 0.25f},
        {{5, 0, 15, 5}, 0.25f, 0, 1, 0.25f},
        {{0, 5, 5, 20}, 0, 0.25f, 0.25f, 0.75f},
        {{5, 5, 15, 20}, 0.25f, 0.25f, 1, 0.75f},
        {{0, 25, 5, 5}, 0, 0.75f, 0.25f, 1},
        {{5, 25, 15, 5}, 0.25f, 0.75f, 1, 1}},
       false},
      {"tiled with cut edges",
       Type::Tiled,
       {},
       {0, 0, 100, 30},
       {{{0, 0, 40, 20}, 0, 0, 1, 1},
        {{40, 0, 40, 20}, 0, 0, 1, 1},
        {{80, 0, 20, 20}, 0, 0, 0.5f, 1},
        {{0, 20, 40, 10}, 0, 0, 1, 0.5f},
        {{40, 20, 40, 10}, 0, 0, 1, 0.5f},
        {{80, 20, 20, 10}, 0, 0, 0.5f, 0.5f}}},
      {"tiled centre inside borders",
       Type::Tiled,
       {10, 0, 10, 0},
       {0, 0, 55, 20},
       {{{0, 0, 10, 20}, 0, 0, 0.25f, 1},
        {{10, 0, 20, 20}, 0.25f, 0, 0.75f, 1},
        {{30, 0, 15, 20}, 0.25f, 0, 0.625f, 1},
        {{45, 0, 10, 20}, 0.75f, 0, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI::Image image;
    image.SetType(c.type);
    image.SetFillCenter(c.fillCenter);
    image.SetPreserveAspect(c.preserveAspect);
    std::vector<ImageQuad> quads;
    BuildImageGeometry(image, Source(c.border), c.rect, quads);
    EXPECT_EQ(quads, c.quads);
  }
}

// A 1 x 1 sprite would need 1000 tiles across this rect and one row down, so the number of pieces
// is the cap of the x axis alone.
TEST(ImageGeometryTest, TilesAreCappedPerAxis) {
  UI::Image image;
  image.SetType(Type::Tiled);
  std::vector<ImageQuad> quads;
  BuildImageGeometry(image, {{0, 0, 1, 1}, {}, 1, 1, 1.0f}, {0, 0, 1000, 1}, quads);
  EXPECT_EQ(quads.size(), static_cast<std::size_t>(kMaxTilesPerAxis));
}

// Whether a piece covers the point (x, y) of the rect (minimum edges included).
bool Covered(const std::vector<ImageQuad>& quads, float x, float y) {
  for (const ImageQuad& q : quads) {
    // Minimum edges count and maximum edges do not, so a point on the seam of two pieces belongs
    // to just one of them.
    if (x >= q.local.XMin() && x < q.local.XMax() && y >= q.local.YMin() && y < q.local.YMax()) return true;
  }
  return false;
}

// Sums the pieces without looking for overlaps, so pieces drawn over each other show up as too
// much area.
float Area(const std::vector<ImageQuad>& quads) {
  float area = 0.0f;
  for (const ImageQuad& q : quads) area += q.local.width * q.local.height;
  return area;
}

struct FillCase {
  std::string name;
  Method method;
  // The meaning depends on the method: 0 and 1 are left and right for Horizontal but bottom and
  // top for Vertical, while Radial360 starts at the bottom with 0 and at the top with 2.
  int origin;
  bool clockwise;
  float amount;
  float area;  // of the 64x64 rect
  std::vector<Vector2> inside;
  std::vector<Vector2> outside;
};

TEST(ImageGeometryTest, FillsByMethodOriginAndDirection) {
  constexpr float kWhole = 64.0f * 64.0f;
  // Here y grows upwards, so "from top" covers y = 49 and not 47. A Radial180 amount is a share of
  // half a turn: a quarter sweeps 45 degrees from the middle of the left edge, a triangle of 32 *
  // 32 / 2 = 512, which is kWhole / 8.
  const std::vector<FillCase> cases = {
      {"horizontal none", Method::Horizontal, 0, true, 0.0f, 0, {}, {{1, 1}}},
      {"horizontal quarter from left", Method::Horizontal, 0, true, 0.25f, kWhole / 4, {{15, 32}}, {{17, 32}}},
      {"horizontal half from right", Method::Horizontal, 1, true, 0.5f, kWhole / 2, {{33, 1}}, {{31, 1}}},
      {"vertical whole", Method::Vertical, 0, true, 1.0f, kWhole, {{1, 63}}, {}},
      {"vertical quarter from top", Method::Vertical, 1, true, 0.25f, kWhole / 4, {{32, 49}}, {{32, 47}}},
      {"radial360 none", Method::Radial360, 0, true, 0.0f, 0, {}, {{31, 1}}},
      {"radial360 quarter clockwise from bottom", Method::Radial360, 0, true, 0.25f, kWhole / 4, {{20, 10}},
       {{44, 10}, {20, 50}}},
      {"radial360 quarter anticlockwise from bottom", Method::Radial360, 0, false, 0.25f, kWhole / 4, {{44, 10}},
       {{20, 10}}},
      {"radial360 half from top", Method::Radial360, 2, true, 0.5f, kWhole / 2, {{40, 32}}, {{24, 32}}},
      {"radial360 whole", Method::Radial360, 3, true, 1.0f, kWhole, {{1, 1}, {63, 63}}, {}},
      {"radial180 half clockwise from bottom", Method::Radial180, 0, true, 0.5f, kWhole / 2, {{10, 40}},
       {{54, 40}}},
      {"radial180 quarter anticlockwise from left", Method::Radial180, 1, false, 0.25f, kWhole / 8, {{10, 5}},
       {{40, 5}, {40, 60}}},
      {"radial90 quarter from bottom left", Method::Radial90, 0, true, 0.5f, kWhole / 2, {{5, 40}}, {{40, 5}}},
      {"radial90 half anticlockwise from top right", Method::Radial90, 2, false, 0.5f, kWhole / 2, {{5, 60}},
       {{60, 5}}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    UI::Image image;
    image.SetType(Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    std::vector<ImageQuad> quads;
    // Sprite and rect are both 64 x 64, so a texture coordinate times 64 must equal the local
    // coordinate it is drawn at.
    BuildImageGeometry(image, {{0, 0, 64, 64}, {}, 64, 64, 1.0f}, {0, 0, 64, 64}, quads);
    // Radial fills step once per band along slanted edges.
    EXPECT_NEAR(Area(quads), c.area, 64.0f);
    for (Vector2 p : c.inside) EXPECT_TRUE(Covered(quads, p.x, p.y)) << p.x << "," << p.y;
    for (Vector2 p : c.outside) EXPECT_FALSE(Covered(quads, p.x, p.y)) << p.x << "," << p.y;
    // Each piece shows the part of the texture under it.
    for (const ImageQuad& q : quads) {
      EXPECT_FLOAT_EQ(q.u0 * 64.0f, q.local.XMin());
      EXPECT_FLOAT_EQ(q.v1 * 64.0f, q.local.YMax());
    }
  }
}

// Method, origin and direction stay at their defaults. The quarter is bounded by straight lines
// through the centre, so the band allowance of the test above isn't needed.
TEST(ImageGeometryTest, QuarterRadialIsExactOnBandEdges) {
  UI::Image image;
  image.SetType(Type::Filled);
  image.SetFillAmount(0.25f);
  std::vector<ImageQuad> quads;
  BuildImageGeometry(image, {{0, 0, 64, 64}, {}, 64, 64, 1.0f}, {0, 0, 64, 64}, quads);
  EXPECT_FLOAT_EQ(Area(quads), 32.0f * 32.0f);
}

// The aspect is fitted before the fill is cut: 40 x 20 in 100 x 10 becomes 20 x 10 at x = 40, and
// half of that is 10 wide with u ending at 0.5.
TEST(ImageGeometryTest, FilledKeepsAspect) {
  UI::Image image;
  image.SetType(Type::Filled);
  image.SetFillMethod(Method::Horizontal);
  image.SetFillAmount(0.5f);
  image.SetPreserveAspect(true);
  std::vector<ImageQuad> quads;
  BuildImageGeometry(image, Source(), {0, 0, 100, 10}, quads);
  EXPECT_EQ(quads, (std::vector<ImageQuad>{{{40, 0, 10, 10}, 0, 0, 0.5f, 1}}));
}

TEST(ImageGeometryTest, FillSettersRefuseBadValues) {
  UI::Image image;
  image.SetFillAmount(3.0f);
  EXPECT_EQ(image.FillAmount(), 1.0f);
  image.SetFillAmount(-1.0f);
  EXPECT_EQ(image.FillAmount(), 0.0f);
  // NaN can't be clamped to either end, so it throws; the check after it shows that the earlier
  // amount of 0 survives the refusal.
  EXPECT_THROW(image.SetFillAmount(std::nanf("")), std::invalid_argument);
  EXPECT_EQ(image.FillAmount(), 0.0f);
  EXPECT_THROW(image.SetFillOrigin(4), std::invalid_argument);
  EXPECT_THROW(image.SetFillOrigin(-1), std::invalid_argument);
}

}  // namespace
}  // namespace coil
