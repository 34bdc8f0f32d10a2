#pragma once

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "render/Affine2D.h"
#include "render/QuadBatch.h"

namespace coil {

// One textured quad to place: a rectangle in its node's local units, the part
// of the texture it shows (normalised; v0 is the texture row at the rect's
// bottom), and the map from local units to target pixels.
struct QuadPlacement {
  Rect local;
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  bool flipX = false;
  bool flipY = false;
  Affine2D localToTarget;
  // The size in target pixels the texture part was made for (a line of text
  // rendered at the size it shows); 0 for none. An unturned quad shown within
  // kPixelSnap of that size is placed at exactly that size on whole pixels,
  // centred where it would be, so its texels are copied rather than
  // resampled.
  int pixelWidth = 0;
  int pixelHeight = 0;
  static constexpr float kPixelSnap = 0.04f;

  // Adds the quad to batch unless it has no area or lies wholly outside
  // bounds (target pixels, also the clip rectangle). True when added.
  bool AddTo(QuadBatch& batch, const QuadTexture& texture, const Color& color, const SDL_Rect& bounds) const;
};

// A quad as a graphic placed it, kept to be placed again under another
// transform (the canvas pass's cache).
struct PlacedQuad {
  QuadPlacement quad;
  QuadTexture texture;
  Color color;
};

inline SDL_Color ToSdlColor(const Color& color) {
  const Color32 c = color.ToColor32();
  return {c.r, c.g, c.b, c.a};
}

}  // namespace coil
