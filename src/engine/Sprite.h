#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace coil {

// A rectangle of a texture drawn as a quad: rect in texture pixels, pivot
// normalised within the rect ((0.5, 0.5) is the centre), and pixelsPerUnit
// texture pixels to one world unit.
class Sprite : public Asset {
public:
  Sprite(std::string name, std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f)
      : Asset(std::move(name)),
        m_texture(std::move(texture)),
        m_rect(rect),
        m_pivot(pivot),
        m_pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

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
  // Size in world units.
  Vector2 Size() const { return m_rect.Size() / m_pixelsPerUnit; }
  // The quad in the node's local space, the pivot at the origin.
  Rect LocalBounds() const {
    const Vector2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
  }

private:
  std::shared_ptr<Texture> m_texture;
  Rect m_rect;
  Vector2 m_pivot;
  float m_pixelsPerUnit;
};

}  // namespace coil
