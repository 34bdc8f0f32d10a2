/*
 * Sizes a raw image by the texture pixels uvRect covers: 256 at 0.5 gives 128.
 */
#include "engine/ui/RawImage.h"

namespace coil::UI {

Vector2 RawImage::NaturalSize() const {
  if (!m_texture) return {};
  return {static_cast<float>(m_texture->Width()) * m_uvRect.width,
          static_cast<float>(m_texture->Height()) * m_uvRect.height};
}

}  // namespace coil::UI
