// What lies on the map to be taken: food, the food a dead snake leaves, and
// items. Food glows faintly so that it reads on the dark floor; items sit on a
// round badge so that they never pass for food.

#include <string>
#include <utility>
#include <vector>

#include "ArtCatalogue.h"
#include "Palette.h"

namespace coil {
namespace {

// At this scale a 32 pixel picture covers half a unit and a 64 pixel one covers a whole unit.
constexpr char kWorldScale[] = "64 px per unit";

// The halo every piece of food sits in.
void DrawHalo(Raster& raster, Rgba colour, float strength) {
  // The glow fades to nothing at radius 1, the same as the disc, so the halo ends without a
  // visible edge.
  raster.Fill(Disc({0, 0}, 1), Glow({0, 0}, 1.0f, WithAlpha(colour, strength), 1.8f));
}

// Layers go from the back forwards: halo, dark rim 0.10 wide, body, then a highlight up and to the
// left, on the side where the body's gradient is lightest.
void DrawDot(Raster& raster, Rgba colour) {
  DrawHalo(raster, colour, 0.45f);
  raster.Fill(Disc({0, 0}, 0.52f), Lighter(colour, -0.35f));
  raster.Fill(Disc({0, 0}, 0.42f), RadialGradient({-0.12f, 0.14f}, 0.55f, Lighter(colour, 0.45f), colour));
  raster.Fill(Disc({-0.15f, 0.17f}, 0.12f), WithAlpha(kWhite, 0.80f));
}

// A gem: its outline, then its facets, each a slice of the inner shape.
void DrawGem(Raster& raster, const DistanceField& shape, Rgba colour) {
  DrawHalo(raster, colour, 0.40f);
  raster.Fill(shape, Lighter(colour, -0.40f));
  // Shrinking the shape by 0.09 leaves the darker fill showing as an outline of even width.
  const DistanceField inner = Offset(shape, -0.09f);
  raster.Fill(inner, colour);
  // The half plane through the centre keeps the upper left half, which is lit.
  raster.Fill(Intersection(inner, HalfPlane({0, 0}, {-1, 1})), Lighter(colour, 0.30f));
  // A deeper inset leaves only a small core to shine. The diamond is about 0.37 deep at its
  // centre, so about 0.07 of depth remains.
  raster.Fill(Intersection(Offset(shape, -0.30f), HalfPlane({0, 0}, {-1, 1})), WithAlpha(kWhite, 0.45f));
}

DistanceField DiamondShape() { return Polygon({{0, 0.62f}, {0.46f, 0}, {0, -0.62f}, {-0.46f, 0}}); }
// Equal radii turn the star into a regular polygon with twice as many corners as points, here six.
// The 30 degree turn puts corners on either side of +y, so the top and bottom are flat.
DistanceField HexagonShape() { return Star({0, 0}, 0.56f, 0.56f, 3, 30); }
DistanceField SparkleShape() { return Star({0, 0}, 0.66f, 0.26f, 4, 0); }

void DrawBodyFood(Raster& raster, const SkinTheme& theme, bool striped) {
  DrawHalo(raster, theme.light, 0.50f);
  raster.Fill(Disc({0, 0}, 0.56f), theme.shade);
  raster.Fill(Disc({0, 0}, 0.48f),
              RadialGradient({-0.1f, 0.12f}, 0.6f, Mix(theme.base, theme.light, 0.6f), theme.base));
  if (striped) {
    // The box is wider than the picture and is cut to length by the disc, so the stripe follows
    // the orb's curve. It covers y from -0.21 to -0.07.
    const DistanceField stripe = Intersection(Disc({0, 0}, 0.40f), RoundedBox({0, -0.14f}, {1, 0.07f}, 0));
    raster.Fill(stripe, WithAlpha(theme.light, 0.60f));
  }
  raster.Fill(Arc({0, 0}, 0.33f, 110, 160, 0.05f), WithAlpha(kWhite, 0.75f));
}

void DrawBadge(Raster& raster, Rgba colour) {
  // The shadow sits slightly lower than the badge: it reaches y = -0.97 against -0.92 below, but
  // only 0.91 against 0.92 at the top, so it shows mainly underneath.
  raster.Fill(Disc({0, -0.03f}, 0.94f), WithAlpha(kInk, 0.35f));
  raster.Fill(Disc({0, 0}, 0.92f), WithAlpha(kWhite, 0.95f));
  raster.Fill(Disc({0, 0}, 0.82f),
              LinearGradient({0, 0.82f}, Lighter(colour, 0.25f), {0, -0.82f}, Lighter(colour, -0.20f)));
}

// An icon with a dark edge so that it stands off its badge.
void DrawIcon(Raster& raster, const DistanceField& shape, const Paint& paint) {
  raster.Fill(Offset(shape, 0.06f), WithAlpha(kInk, 0.80f));
  raster.Fill(shape, paint);
}

void DrawMagnet(Raster& raster) {
  DrawBadge(raster, Hex(0x2F8F9D));
  const Point bend{0, -0.02f};
  // The lower half of a ring forms the bend, reaching from 0.20 to 0.46 from its centre.
  const DistanceField curve = Intersection(Ring(bend, 0.33f, 0.13f), HalfPlane(bend, {0, -1}));
  // The arms span the same 0.20 to 0.46 in x as the ring, so the edges line up. They start at y =
  // -0.03, just below the cut at -0.02, and this overlap avoids a seam.
  const DistanceField arms = Union(RoundedBox({-0.33f, 0.19f}, {0.13f, 0.22f}, 0),
                                   RoundedBox({0.33f, 0.19f}, {0.13f, 0.22f}, 0));
  const DistanceField magnet = Union(curve, arms);
  DrawIcon(raster, magnet, LinearGradient({-0.5f, 0}, Hex(0xFF6B6B), {0.5f, 0}, Hex(0xD83A45)));
  // Cutting the tips from the magnet itself keeps their edges on its outline; only the part above
  // y = 0.30 is recoloured.
  const DistanceField tips = Intersection(magnet, HalfPlane({0, 0.30f}, {0, 1}));
  raster.Fill(tips, Hex(0xE6ECF5));
}

void DrawStar(Raster& raster) {
  DrawBadge(raster, Hex(0x7B3FB0));
  DrawIcon(raster, Star({0, -0.02f}, 0.62f, 0.27f, 5, 0), RadialGradient({0, 0}, 0.6f, kGoldLight, kGold));
  raster.Fill(Star({0, -0.02f}, 0.26f, 0.11f, 5, 0), WithAlpha(kWhite, 0.55f));
}

// The corners run from the top left over the peak, down the right side to the tip and back up the
// left. That makes 3 + 12 + 11 = 26 corners.
DistanceField ShieldShape() {
  // Straight top with a low peak, sides that curve into a point at the bottom.
  std::vector<Point> corners{{-0.46f, 0.44f}, {0, 0.56f}, {0.46f, 0.44f}};
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const Point a{0.46f, 0.44f}, control{0.46f, -0.22f}, b{0, -0.62f};
    // A quadratic Bezier curve from a to b, pulled towards control. At i = 6, t is 0.5 and the
    // corner is (0.345, -0.155).
    corners.push_back(a * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + b * (t * t));
  }
  // Step i of the right side is stored at index 3 + i - 1, after the three top corners. The
  // mirrored walk starts at step 11, because step 12 is the tip on x = 0 and would be repeated,
  // and stops at step 1, because corner 0 already mirrors step 0.
  for (int i = kSteps - 1; i >= 1; --i) corners.push_back({-corners[3 + i - 1].x, corners[3 + i - 1].y});
  return Polygon(std::move(corners));
}

void DrawShield(Raster& raster) {
  DrawBadge(raster, Hex(0x2E9E5B));
  const DistanceField shield = ShieldShape();
  DrawIcon(raster, shield, Solid(Hex(0x5BB8F5)));
  const DistanceField inner = Offset(shield, -0.11f);
  raster.Fill(inner, Hex(0x9AD6FF));
  // Recolouring the right half gives the shield a fold down the middle.
  raster.Fill(Intersection(inner, HalfPlane({0, 0}, {1, 0})), Hex(0x6FC2F7));
}

void DrawSpeed(Raster& raster) {
  DrawBadge(raster, Hex(0x2C5BD0));
  const DistanceField bolt = Polygon({{0.12f, 0.66f}, {-0.32f, -0.04f}, {-0.03f, -0.04f},
                                      {-0.12f, -0.66f}, {0.32f, 0.06f}, {0.03f, 0.06f}});
  DrawIcon(raster, bolt, LinearGradient({0, 0.66f}, Hex(0xFFF3A0), {0, -0.66f}, Hex(0xFFC81E)));
}

}  // namespace

void AddPickupArt(std::vector<ArtPiece>& pieces) {
  struct Food {
    const char* path;
    const char* meaning;
    Rgba colour;
    DistanceField (*gem)();  // none for a round dot
  };
  // Must stay static: the draw functions below keep references to these entries and run after this
  // function has returned.
  static constexpr Food kFood[] = {
      {"food/red_dot.png", "food 1: red dot", Hex(0xFF5D6C), nullptr},
      {"food/gold_dot.png", "food 2: gold dot", Hex(0xFFC83D), nullptr},
      {"food/green_gem.png", "food 3: green diamond gem", Hex(0x5BE37D), DiamondShape},
      {"food/blue_gem.png", "food 4: blue hexagon gem", Hex(0x4DB6FF), HexagonShape},
      {"food/violet_spark.png", "food 5: violet four-point sparkle", Hex(0xC77DFF), SparkleShape},
  };
  for (const Food& food : kFood) {
    pieces.push_back({food.path, 32, 32, kWorldScale, std::string(food.meaning) + ", half a unit across",
                      [&food](Raster& r) {
                        if (food.gem) {
                          DrawGem(r, food.gem(), food.colour);
                        } else {
                          DrawDot(r, food.colour);
                        }
                      }});
  }
  // Themes are picked by position, 2 for coral and 1 for sky, so reordering kSkinThemes changes
  // these pictures without any compile error.
  pieces.push_back({"food/body_coral.png", 64, 64, kWorldScale, "body food 1 (left by a dead snake): warm orb",
                    [](Raster& r) { DrawBodyFood(r, kSkinThemes[2], false); }});
  pieces.push_back({"food/body_sky.png", 64, 64, kWorldScale, "body food 2 (left by a dead snake): cool striped orb",
                    [](Raster& r) { DrawBodyFood(r, kSkinThemes[1], true); }});
  pieces.push_back({"item/magnet.png", 64, 64, kWorldScale, "item: magnet, 1 unit across", DrawMagnet});
  pieces.push_back({"item/star.png", 64, 64, kWorldScale, "item: star, 1 unit across", DrawStar});
  pieces.push_back({"item/shield.png", 64, 64, kWorldScale, "item: shield, 1 unit across", DrawShield});
  pieces.push_back({"item/speed.png", 64, 64, kWorldScale, "item: speed bolt, 1 unit across", DrawSpeed});
}

}  // namespace coil
