// Snake skins, the protection cover and the boost mark. Every piece faces +y,
// the direction of heading 0, and is centred, since the match places and turns
// it about its middle.

#include <string>

#include "ArtCatalogue.h"
#include "Palette.h"

namespace coil {
namespace {

constexpr float kBodyRadius = 0.92f;
constexpr float kRimWidth = 0.09f;
constexpr char kWorldScale[] = "64 px per unit";

void DrawEye(Raster& raster, float x) {
  raster.Fill(Oval({x, 0.30f}, {0.27f, 0.30f}), WithAlpha(kInk, 0.85f));
  raster.Fill(Oval({x, 0.30f}, {0.22f, 0.25f}), kWhite);
  // Pupils sit forward in the eye: the snake looks where it goes.
  raster.Fill(Disc({x, 0.39f}, 0.12f), kInk);
  raster.Fill(Disc({x - 0.04f, 0.44f}, 0.045f), kWhite);
}

void DrawHead(Raster& raster, const SkinTheme& theme) {
  raster.Fill(Disc({0, 0}, kBodyRadius), theme.shade);
  raster.Fill(Disc({0, 0}, kBodyRadius - kRimWidth),
              RadialGradient({0, 0.2f}, 1.0f, Mix(theme.base, theme.light, 0.5f), theme.base));
  DrawEye(raster, -0.36f);
  DrawEye(raster, 0.36f);
  const Rgba nostril = Mix(theme.shade, theme.base, 0.3f);
  raster.Fill(Disc({-0.13f, 0.70f}, 0.045f), nostril);
  raster.Fill(Disc({0.13f, 0.70f}, 0.045f), nostril);
}

// The two segment looks differ in shade and stripe so that their alternation
// along the body reads as a pattern.
void DrawSegment(Raster& raster, const SkinTheme& theme, bool striped) {
  const Rgba fill = striped ? Lighter(theme.base, -0.10f) : theme.base;
  const Rgba centre = Mix(fill, theme.light, striped ? 0.20f : 0.40f);
  const float inner = kBodyRadius - kRimWidth;
  raster.Fill(Disc({0, 0}, kBodyRadius), theme.shade);
  raster.Fill(Disc({0, 0}, inner), RadialGradient({0, 0}, 1.0f, centre, fill));
  if (striped) {
    // The rear half is what shows below the segment in front of it.
    const DistanceField band = Intersection(Disc({0, 0}, inner - 0.10f), RoundedBox({0, -0.30f}, {1, 0.13f}, 0));
    raster.Fill(band, WithAlpha(theme.light, 0.45f));
  }
}

void DrawTail(Raster& raster, const SkinTheme& theme) {
  const DistanceField tail = TaperedCapsule({0, 0.30f}, 0.58f, {0, -0.84f}, 0.08f);
  raster.Fill(tail, theme.shade);
  raster.Fill(Offset(tail, -kRimWidth),
              LinearGradient({0, 0.35f}, Mix(theme.base, theme.light, 0.30f), {0, -0.8f}, theme.base));
}

// A bubble: nearly clear in the middle, denser towards its rim, with a shine.
void DrawCover(Raster& raster) {
  const Rgba bubble = Hex(0x8FE3FF);
  raster.Fill(Disc({0, 0}, 0.97f), RadialGradient({0, 0}, 0.97f, WithAlpha(bubble, 0.05f), WithAlpha(bubble, 0.30f)));
  raster.Fill(Ring({0, 0}, 0.935f, 0.03f), Hex(0xC8F4FF, 0.80f));
  raster.Fill(Arc({0, 0}, 0.78f, 105, 155, 0.045f), WithAlpha(kWhite, 0.60f));
  raster.Fill(Disc(Turned({0.78f, 0}, 170), 0.045f), WithAlpha(kWhite, 0.50f));
  raster.Fill(Arc({0, 0}, 0.80f, 290, 320, 0.03f), WithAlpha(kWhite, 0.25f));
}

void DrawBoost(Raster& raster) {
  raster.Fill(Disc({0, 0}, 1), Glow({0, 0}, 1.0f, Hex(0xFFC04D, 0.85f), 2.0f));
  raster.Fill(Disc({0, 0}, 0.5f), Glow({0, 0}, 0.5f, Hex(0xFFF6D8, 0.75f), 1.5f));
}

}  // namespace

void AddSnakeArt(std::vector<ArtPiece>& pieces) {
  for (const SkinTheme& theme : kSkinThemes) {
    const std::string folder = std::string("snake/") + theme.name + "/";
    const std::string colour = std::string(theme.name) + " skin";
    pieces.push_back({folder + "head.png", 64, 64, kWorldScale, colour + ": head, eyes towards +y",
                      [&theme](Raster& r) { DrawHead(r, theme); }});
    pieces.push_back({folder + "body_a.png", 64, 64, kWorldScale, colour + ": first body segment (plain)",
                      [&theme](Raster& r) { DrawSegment(r, theme, false); }});
    pieces.push_back({folder + "body_b.png", 64, 64, kWorldScale,
                      colour + ": second body segment (darker, striped), alternates with body_a",
                      [&theme](Raster& r) { DrawSegment(r, theme, true); }});
    pieces.push_back({folder + "tail.png", 64, 64, kWorldScale, colour + ": tail, tapering towards -y",
                      [&theme](Raster& r) { DrawTail(r, theme); }});
  }
  pieces.push_back({"common/cover.png", 256, 256, "256 px per unit",
                    "protection cover (Common template 1): translucent bubble, 1 unit across", DrawCover});
  pieces.push_back({"common/boost.png", 128, 128, kWorldScale,
                    "boost mark (Common template 2): soft warm glow, 2 units across", DrawBoost});
}

}  // namespace coil
