#include "engine/ui/Image.h"

namespace coil::UI {

Vector2 Image::NaturalSize() const {
  if (!m_sprite) return {};
  const float scale = kReferencePixelsPerUnit / m_sprite->PixelsPerUnit();
  return {m_sprite->TextureRect().width * scale, m_sprite->TextureRect().height * scale};
}

}  // namespace coil::UI
