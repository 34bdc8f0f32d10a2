// The map and the match's user interface.

#include <algorithm>
#include <cmath>

#include "ArtCatalogue.h"
#include "Palette.h"

namespace coil {
namespace {

// Lines on the tile's edges are cut in half there, so that tiles laid side by
// side join them into whole lines two pixels wide; the fainter middle lines
// mark every unit.
void DrawTile(Raster& raster) {
  raster.Cover(Solid(kFloor));
  const float pixel = raster.PixelSize();
  // Measures to the nearest of the four sides; taking off one pixel (2 / 128 = 0.015625 units
  // here) leaves only a strip one pixel wide along each side negative, and so painted.
  const DistanceField edges = [pixel](Point p) {
    const float x = 1.0f - std::abs(p.x);
    const float y = 1.0f - std::abs(p.y);
    return std::min(x, y) - pixel;
  };
  const DistanceField middle = [pixel](Point p) { return std::min(std::abs(p.x), std::abs(p.y)) - pixel; };
  // The middle lines run out to the tile's sides, so the edge lines go on after them and stay
  // unbroken where the two meet.
  raster.Fill(middle, Hex(0x243044));
  raster.Fill(edges, Hex(0x2C3A52));
  raster.Fill(Disc({0, 0}, pixel * 2.5f), Hex(0x33435E));
}

void DrawBorder(Raster& raster) { raster.Cover(Solid(Hex(0xE8505B))); }

void DrawPanel(Raster& raster) {
  // At 32 pixels per unit the rounding ends 0.04 + 0.34 = 0.38 units, about 12 pixels, from the
  // picture's side. It has to stay within the 16-pixel nine-slice border, or stretching would
  // distort the curve.
  const DistanceField box = RoundedBox({0, 0}, {0.96f, 0.96f}, 0.34f);
  raster.Fill(box, LinearGradient({0, 1}, WithAlpha(Lighter(kPanel, 0.08f), 0.86f), {0, -1}, WithAlpha(kPanel, 0.86f)));
  // The box minus itself shrunk by 0.06 leaves a rim just inside the outline, about two pixels
  // wide (0.06 * 32 = 1.92).
  raster.Fill(Difference(box, Offset(box, -0.06f)), Hex(0x8FA3C0, 0.50f));
}

void DrawFill(Raster& raster) { raster.Cover(Solid(Hex(0xFFFFFF))); }

void DrawScore(Raster& raster) {
  // Painted back to front: the smaller gold disc leaves 0.12 units of this shade showing as the
  // coin's rim.
  raster.Fill(Disc({0, 0}, 0.92f), kGoldShade);
  raster.Fill(Disc({0, 0}, 0.80f), RadialGradient({-0.25f, 0.3f}, 1.2f, kGoldLight, kGold));
  raster.Fill(Ring({0, 0}, 0.64f, 0.04f), WithAlpha(kGoldShade, 0.6f));
  raster.Fill(Star({0, -0.02f}, 0.46f, 0.20f, 5, 0), Lighter(kGoldShade, -0.1f));
}

}  // namespace

void AddSceneArt(std::vector<ArtPiece>& pieces) {
  pieces.push_back({"map/tile.png", 128, 128, "64 px per unit (2 units a tile)",
                    "map floor: opaque dark tile with a subtle grid, repeats seamlessly", DrawTile});
  pieces.push_back({"map/border.png", 8, 8, "stretched", "map border: solid colour swatch for the edge line",
                    DrawBorder});
  pieces.push_back({"ui/panel.png", 64, 64, "UI, nine-slice with 16 px borders",
                    "panel background: translucent dark rounded box with a light rim", DrawPanel});
  pieces.push_back({"ui/fill.png", 8, 8, "UI, stretched",
                    "plain fill: opaque white swatch that UI images stretch and tint", DrawFill});
  pieces.push_back({"ui/score.png", 32, 32, "UI, 32 px on screen",
                    "score icon: gold coin with a star; eaten food flies to it", DrawScore});
}

}  // namespace coil
