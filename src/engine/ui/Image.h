#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace coil::UI {

// A user-interface picture: a sprite tinted by a colour (registered as
// "UI.Image"). With a RectTransform the sprite is stretched over the
// rectangle; without one it shows at its own size around the sprite's pivot.
class Image : public Graphic {
public:
  // Canvas units per sprite pixel at the sprite's own pixels per unit.
  static constexpr float kReferencePixelsPerUnit = 100.0f;

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite = std::move(sprite);
    Changed();
  }
  Vector2 NaturalSize() const override;

private:
  std::shared_ptr<Sprite> m_sprite;
};

}  // namespace coil::UI
