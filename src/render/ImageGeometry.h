#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Image.h"

namespace coil {

// One axis-aligned piece of an image: where it lies in the node's local
// units and the part of the texture it shows (normalised; v0 at its bottom).
struct ImageQuad {
  Rect local;
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  constexpr bool operator==(const ImageQuad&) const = default;
};

// What the pieces of an image depend on besides its settings.
struct ImageSource {
  Rect pixels;         // the sprite's rect in texture pixels
  SpriteBorder border;  // texture pixels
  float textureWidth = 1.0f;
  float textureHeight = 1.0f;
  // Local units per texture pixel for sliced borders and tiles.
  float unitsPerPixel = 1.0f;
};

// Every kind is drawn with axis-aligned pieces, which both render paths draw
// exactly. A radial fill is cut into kRadialBands rows across the
// rectangle's height, each holding the spans of the filled sector at the
// row's middle, so its slanted edges step once per row.
inline constexpr int kRadialBands = 64;
// Tiles along one axis at most; more would stretch each to keep the count.
inline constexpr int kMaxTilesPerAxis = 128;

// Appends to out the pieces of image (its type, fill and aspect settings)
// over rect. out is not cleared, so a caller can reuse its capacity.
void BuildImageGeometry(const UI::Image& image, const ImageSource& source, const Rect& rect,
                        std::vector<ImageQuad>& out);

}  // namespace coil
