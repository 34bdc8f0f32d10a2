#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"

namespace coil {

// Draws a sprite at its node, tinted by a colour (alpha included), optionally
// mirrored. Sprites draw in increasing sorting order; the back end breaks
// ties by the order in the engine's renderer list. Data only: the back end
// reads it from Engine::SpriteRenderers().
class SpriteRenderer : public Component {
public:
  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }
  bool FlipX() const { return m_flipX; }
  void SetFlipX(bool flip) { m_flipX = flip; }
  bool FlipY() const { return m_flipY; }
  void SetFlipY(bool flip) { m_flipY = flip; }
  int SortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
  template <class T>
  friend class ComponentList;
  void RegisterWithEngine() override;
  void UnregisterFromEngine() override;

  std::shared_ptr<Sprite> m_sprite;
  Color m_color = Color::White();
  bool m_flipX = false;
  bool m_flipY = false;
  int m_sortingOrder = 0;
  std::int32_t m_registrySlot = -1;
};

}  // namespace coil
