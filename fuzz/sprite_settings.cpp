// A sprite's settings file ("head.png.json": rect, pivot, pixels per unit,
// border, name) read as the resource readers read it over a 40 x 20 texture;
// a sprite that reads must lie inside its texture with each border side
// inside its rect, and every image kind over it must make finite pieces within bounds.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/assets/EngineAssetReaders.h"
#include "render/ImageGeometry.h"
#include "support/FuzzSupport.h"

namespace {

bool Finite(const coil::ImageQuad& quad) {
  const float values[] = {quad.local.x, quad.local.y, quad.local.width, quad.local.height,
                          quad.u0,      quad.v0,      quad.u1,          quad.v1};
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    coil::EngineLog::SetDefaultSinkEnabled(false);
    return true;
  }();
  (void)quiet;
  static const auto texture = std::make_shared<coil::Texture>("texture", 40, 20);
  coil::AssetSource source;
  source.name = "fuzz";
  source.resourceName = "Fuzz/fuzz";
  source.fileName = "fuzz.png";
  source.settings = {data, size};
  source.texture = texture;
  std::string error;
  const auto sprite = std::dynamic_pointer_cast<coil::Sprite>(coil::detail::ReadSprite(source, error));
  if (!sprite) {
    COIL_FUZZ_CHECK(!error.empty(), "a settings file that does not read must say why");
    return 0;
  }
  const coil::Rect& rect = sprite->TextureRect();
  COIL_FUZZ_CHECK(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= 40 && rect.y + rect.height <= 20,
                  "a sprite lies inside its texture");
  const coil::SpriteBorder& border = sprite->Border();
  // Each side within the rect; two that overlap shrink when drawn.
  COIL_FUZZ_CHECK(border.left >= 0 && border.right >= 0 && border.bottom >= 0 && border.top >= 0 &&
                      border.left <= rect.width && border.right <= rect.width && border.bottom <= rect.height &&
                      border.top <= rect.height,
                  "a sprite's borders lie inside its rect");

  const coil::ImageSource image{rect, border, 40.0f, 20.0f, 1.0f};
  using Type = coil::UI::Image::Type;
  std::vector<coil::ImageQuad> pieces;
  for (Type type : {Type::Simple, Type::Sliced, Type::Tiled, Type::Filled}) {
    coil::UI::Image settings;
    settings.SetType(type);
    settings.SetFillAmount(0.6f);
    settings.SetFillMethod(coil::UI::Image::FillMethod::Radial360);
    pieces.clear();
    coil::BuildImageGeometry(settings, image, {-50, -30, 100, 60}, pieces);
    for (const coil::ImageQuad& piece : pieces) COIL_FUZZ_CHECK(Finite(piece), "image pieces are finite");
    constexpr std::size_t kMostPieces = (coil::kMaxTilesPerAxis + 1) * (coil::kMaxTilesPerAxis + 1);
    COIL_FUZZ_CHECK(pieces.size() <= kMostPieces, "an image makes a bounded number of pieces");
  }
  return 0;
}
