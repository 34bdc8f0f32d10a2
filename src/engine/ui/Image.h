#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"

namespace coil::UI {

// A user-interface picture: a sprite tinted by a colour (registered as
// "UI.Image"). Data only: a back end draws it with its canvas.
class Image : public Component {
public:
  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }

private:
  std::shared_ptr<Sprite> m_sprite;
  Color m_color = Color::White();
};

}  // namespace coil::UI
