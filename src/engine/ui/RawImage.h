#pragma once

#include <memory>

#include "engine/Texture.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace coil::UI {

// A texture drawn over the node's rectangle (registered as "UI.RawImage"):
// the part uvRect of it, in normalised texture coordinates.
class RawImage : public Graphic {
public:
  const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
  void SetTexture(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    Changed();
  }
  const Rect& UvRect() const { return m_uvRect; }
  void SetUvRect(const Rect& uv) {
    m_uvRect = uv;
    Changed();
  }
  Vector2 NaturalSize() const override;

private:
  std::shared_ptr<Texture> m_texture;
  Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace coil::UI
