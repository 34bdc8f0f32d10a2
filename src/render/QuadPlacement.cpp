/*
 * Maps a local rectangle's four corners to target pixels, drops it when it has no area, is not
 * finite or misses the bounds, and otherwise hands it to the batch with matching texture
 * coordinates.
 */
#include "render/QuadPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace coil {

bool QuadPlacement::AddTo(QuadBatch& batch, const QuadTexture& texture, const Color& color,
                          const SDL_Rect& bounds) const {
  // Area on the target; sprites hidden by a zero scale end here.
  const float area = std::fabs(localToTarget.Determinant()) * local.width * local.height;
  // Written as a negated greater-than so that a NaN area is rejected too.
  if (!(area > 1e-4f)) return false;

  // Flips mirror about the node's origin, the sprite's pivot.
  const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  const std::array<Vector2, 4> corners{Vector2{local.XMin() * sx, local.YMin() * sy},
                                       Vector2{local.XMax() * sx, local.YMin() * sy},
                                       Vector2{local.XMax() * sx, local.YMax() * sy},
                                       Vector2{local.XMin() * sx, local.YMax() * sy}};
  std::array<SDL_FPoint, 4> target;
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector2 p = localToTarget.Apply(corners[i]);
    target[i] = {p.x, p.y};
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // An infinite corner shows in the extents; if no corner gives a number, they keep their infinite
  // starting values. Both cases end here.
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
  if (maxX < static_cast<float>(bounds.x) || minX > static_cast<float>(bounds.x + bounds.w) ||
      maxY < static_cast<float>(bounds.y) || minY > static_cast<float>(bounds.y + bounds.h)) {
    return false;
  }
  const Affine2D& m = localToTarget;
  // With pixelWidth 100, a quad from x 10.2 to 113.2 is 3% too wide, within the limit; its centre
  // 61.7 gives left = round(11.7) = 12, and right = 112.
  if (pixelWidth > 0 && pixelHeight > 0 && m.b == 0.0f && m.c == 0.0f) {
    const float width = static_cast<float>(pixelWidth), height = static_cast<float>(pixelHeight);
    const auto near = [](float shown, float size) { return std::fabs(shown / size - 1.0f) <= kPixelSnap; };
    if (near(maxX - minX, width) && near(maxY - minY, height)) {
      const float centreX = (minX + maxX) * 0.5f, centreY = (minY + maxY) * 0.5f;
      const float left = std::round(centreX - width * 0.5f), top = std::round(centreY - height * 0.5f);
      // Sides are chosen by position, not index, so a flipped or negatively scaled quad stays
      // mirrored.
      for (SDL_FPoint& corner : target) {
        corner.x = corner.x < centreX ? left : left + width;
        corner.y = corner.y < centreY ? top : top + height;
      }
    }
  }
  const std::array<SDL_FPoint, 4> uv{SDL_FPoint{u0, v0}, SDL_FPoint{u1, v0}, SDL_FPoint{u1, v1}, SDL_FPoint{u0, v1}};
  // At unit scale a 90 degree turn compares 0 with 2 and counts as turned; no turn compares 2 with
  // 0.
  const bool quarterTurned = std::fabs(m.a) + std::fabs(m.d) < std::fabs(m.b) + std::fabs(m.c);
  batch.Add(texture, target, uv, ToSdlColor(color), quarterTurned, bounds);
  return true;
}

}  // namespace coil
