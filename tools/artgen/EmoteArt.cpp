// Head icons shown beside a snake's name. The icon atlas finds its sprites by
// number, so each picture is named by its index.

#include <cmath>
#include <numbers>
#include <string>

#include "ArtCatalogue.h"
#include "Palette.h"

namespace coil {
namespace {

constexpr Rgba kFace = Hex(0xFFD34D);
constexpr Rgba kFaceRim = Hex(0xC98A12);
constexpr Rgba kFeature = Hex(0x4A2E12);
constexpr float kStroke = 0.075f;

void DrawFace(Raster& raster, Rgba face = kFace, Rgba rim = kFaceRim) {
  raster.Fill(Disc({0, 0}, 0.94f), rim);
  raster.Fill(Disc({0, 0}, 0.84f), RadialGradient({-0.2f, 0.3f}, 1.2f, Lighter(face, 0.35f), face));
}

void DrawEyes(Raster& raster, float y, float radius) {
  raster.Fill(Disc({-0.30f, y}, radius), kFeature);
  raster.Fill(Disc({0.30f, y}, radius), kFeature);
}

void DrawSmile(Raster& raster) {
  DrawFace(raster);
  DrawEyes(raster, 0.22f, 0.11f);
  // Angles 210 to 330 take the bottom of the circle, so the ends at y = -0.175 stand above the
  // middle at -0.40.
  raster.Fill(Arc({0, 0.05f}, 0.45f, 210, 330, kStroke), kFeature);
}

void DrawLaugh(Raster& raster) {
  DrawFace(raster);
  raster.Fill(Arc({-0.30f, 0.14f}, 0.15f, 20, 160, kStroke), kFeature);
  raster.Fill(Arc({0.30f, 0.14f}, 0.15f, 20, 160, kStroke), kFeature);
  // The half plane keeps what lies below the disc's centre, which gives an open mouth with a flat
  // top.
  const DistanceField mouth = Intersection(Disc({0, -0.02f}, 0.50f), HalfPlane({0, -0.02f}, {0, -1}));
  raster.Fill(mouth, kFeature);
  // The tongue is clipped to a slightly shrunken mouth, so a thin dark edge stays around it.
  raster.Fill(Intersection(Offset(mouth, -0.02f), Disc({0, -0.60f}, 0.30f)), Hex(0xFF6F7D));
}

void DrawSad(Raster& raster) {
  DrawFace(raster);
  DrawEyes(raster, 0.18f, 0.11f);
  // This arc is the top of a circle centred below the mouth, so its middle at y = -0.26 is higher
  // than its ends at about -0.36.
  raster.Fill(Arc({0, -0.68f}, 0.42f, 50, 130, kStroke), kFeature);
  // The wide end is the lower one, which makes the drop hang.
  raster.Fill(TaperedCapsule({0.40f, -0.14f}, 0.12f, {0.40f, 0.14f}, 0.02f), Hex(0x5BB8F5));
}

void DrawAngry(Raster& raster) {
  DrawFace(raster, Hex(0xFF8A4D), Hex(0xC2481E));
  // The inner ends are lower (0.28 against 0.44), so the brows slope down towards the nose.
  raster.Fill(Capsule({-0.52f, 0.44f}, {-0.14f, 0.28f}, kStroke), kFeature);
  raster.Fill(Capsule({0.52f, 0.44f}, {0.14f, 0.28f}, kStroke), kFeature);
  DrawEyes(raster, 0.10f, 0.11f);
  raster.Fill(Arc({0, -0.72f}, 0.36f, 55, 125, kStroke), kFeature);
}

void DrawSurprised(Raster& raster) {
  DrawFace(raster);
  DrawEyes(raster, 0.24f, 0.13f);
  raster.Fill(Oval({0, -0.36f}, {0.17f, 0.22f}), kFeature);
}

void DrawCool(Raster& raster) {
  DrawFace(raster);
  // The lenses sit where other faces have eyes, so DrawEyes is not called; the bar joins both
  // lenses and sticks out at the sides.
  const DistanceField glasses = Union(Union(RoundedBox({-0.30f, 0.20f}, {0.25f, 0.15f}, 0.08f),
                                            RoundedBox({0.30f, 0.20f}, {0.25f, 0.15f}, 0.08f)),
                                      Capsule({-0.6f, 0.27f}, {0.6f, 0.27f}, 0.04f));
  raster.Fill(glasses, kInk);
  raster.Fill(Capsule({-0.40f, 0.26f}, {-0.28f, 0.26f}, 0.035f), WithAlpha(kWhite, 0.7f));
  raster.Fill(Capsule({0.20f, 0.26f}, {0.32f, 0.26f}, 0.035f), WithAlpha(kWhite, 0.7f));
  raster.Fill(Arc({0.05f, -0.05f}, 0.38f, 235, 320, kStroke), kFeature);
}

// Two discs and the tangents from the point below them.
DistanceField HeartShape() {
  const Point tip{0, -0.74f};
  const float radius = 0.35f;
  const Point left{-0.31f, 0.18f};
  const Point right{0.31f, 0.18f};
  const float apart = Length(left - tip);
  // Centre, tip and touching point form a right triangle with its right angle at the touching
  // point, so the angle at the centre is acos(radius / apart). Here apart is about 0.971 and the
  // angle about 69 degrees.
  const float turn = std::acos(radius / apart) * 180.0f / std::numbers::pi_v<float>;
  // apart was measured from the left centre but also fits the right one, because the two mirror
  // each other about x = 0. Dividing by it gives a unit vector.
  const Point towardsTip = (tip - right) * (1.0f / apart);
  // The counter-clockwise turn picks the outer tangent, touching near (0.58, -0.04). The left
  // point is its mirror image.
  const Point rightTouch = right + Turned(towardsTip, turn) * radius;
  const Point leftTouch{-rightTouch.x, rightTouch.y};
  // The polygon runs through both centres, so it fills the space between the discs and the tip
  // without a gap.
  return Union(Union(Disc(left, radius), Disc(right, radius)), Polygon({tip, rightTouch, right, left, leftTouch}));
}

void DrawHeart(Raster& raster) {
  const DistanceField heart = HeartShape();
  // The grown shape goes down first; the part the heart leaves uncovered becomes its rim.
  raster.Fill(Offset(heart, 0.08f), Hex(0xA8233F));
  raster.Fill(heart, RadialGradient({-0.25f, 0.25f}, 1.1f, Hex(0xFF8FA3), Hex(0xF03A5C)));
  raster.Fill(Arc({-0.31f, 0.18f}, 0.20f, 110, 170, 0.06f), WithAlpha(kWhite, 0.75f));
}

void DrawCrown(Raster& raster) {
  const DistanceField spikes = Polygon({{-0.66f, -0.30f}, {-0.66f, 0.40f}, {-0.33f, 0.04f}, {0, 0.52f},
                                        {0.33f, 0.04f}, {0.66f, 0.40f}, {0.66f, -0.30f}});
  const DistanceField band = RoundedBox({0, -0.44f}, {0.68f, 0.16f}, 0.06f);
  const DistanceField balls = Union(Union(Disc({-0.66f, 0.44f}, 0.11f), Disc({0, 0.58f}, 0.11f)),
                                    Disc({0.66f, 0.44f}, 0.11f));
  // The parts are joined before growing, so one rim runs round the whole crown and none shows
  // between them.
  const DistanceField crown = Union(Union(spikes, band), balls);
  raster.Fill(Offset(crown, 0.08f), kGoldShade);
  raster.Fill(crown, LinearGradient({0, 0.6f}, kGoldLight, {0, -0.6f}, kGold));
  // The band is filled again over the crown's gradient to set it apart, and the jewels must follow
  // it.
  raster.Fill(band, Lighter(kGold, -0.12f));
  raster.Fill(Disc({0, -0.44f}, 0.10f), Hex(0xF03A5C));
  raster.Fill(Disc({-0.40f, -0.44f}, 0.07f), Hex(0x4DB6FF));
  raster.Fill(Disc({0.40f, -0.44f}, 0.07f), Hex(0x4DB6FF));
}

}  // namespace

void AddEmoteArt(std::vector<ArtPiece>& pieces) {
  struct Emote {
    const char* meaning;
    void (*draw)(Raster&);
  };
  // The position in this table becomes the file name and the sprite number, so a new entry belongs
  // at the end; inserting one earlier renumbers those after it.
  static constexpr Emote kEmotes[] = {
      {"smile", DrawSmile}, {"laugh", DrawLaugh}, {"sad, with a tear", DrawSad}, {"angry", DrawAngry},
      {"surprised", DrawSurprised}, {"cool, with sunglasses", DrawCool}, {"heart", DrawHeart},
      {"crown (the leader)", DrawCrown},
  };
  int number = 0;
  for (const Emote& emote : kEmotes) {
    pieces.push_back({"emote/" + std::to_string(number) + ".png", 32, 32, "UI, 32 px on screen",
                      "head icon " + std::to_string(number) + " (atlas sprite \"" + std::to_string(number) +
                          "\"): " + emote.meaning,
                      emote.draw});
    ++number;
  }
}

}  // namespace coil
