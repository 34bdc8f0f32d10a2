#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace coil {

// The widths of a sprite's edges in texture pixels, for nine-slice drawing:
// the corners keep their size, the edges stretch along one axis.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture drawn as a quad: rect in texture pixels, pivot
// normalised within the rect ((0.5, 0.5) is the centre), and pixelsPerUnit
// texture pixels to one world unit. border (texture pixels, each side clamped
// to the rect) marks the edges a sliced or tiled image keeps unstretched.
class Sprite : public Asset {
public:
  Sprite(std::string name, std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f, const SpriteBorder& border = {})
      : Asset(std::move(name)),
        m_texture(std::move(texture)),
        m_rect(rect),
        m_pivot(pivot),
        m_pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
        m_border(ClampBorder(border, rect)) {}

  // A sprite over a whole texture.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f) {
    const Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    std::string name = texture->Name();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, Vector2{0.5f, 0.5f}, pixelsPerUnit);
  }

  const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
  const Rect& TextureRect() const { return m_rect; }
  Vector2 Pivot() const { return m_pivot; }
  float PixelsPerUnit() const { return m_pixelsPerUnit; }
  const SpriteBorder& Border() const { return m_border; }
  // Size in world units.
  Vector2 Size() const { return m_rect.Size() / m_pixelsPerUnit; }
  // The quad in the node's local space, the pivot at the origin.
  Rect LocalBounds() const {
    const Vector2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
  }

private:
  // Each side within [0, the rect's extent]; NaN counts as 0.
  static SpriteBorder ClampBorder(const SpriteBorder& b, const Rect& rect) {
    const auto clamp = [](float v, float most) { return v > 0.0f ? (v < most ? v : most) : 0.0f; };
    return {clamp(b.left, rect.width), clamp(b.bottom, rect.height), clamp(b.right, rect.width),
            clamp(b.top, rect.height)};
  }

  std::shared_ptr<Texture> m_texture;
  Rect m_rect;
  Vector2 m_pivot;
  float m_pixelsPerUnit;
  SpriteBorder m_border;
};

}  // namespace coil
