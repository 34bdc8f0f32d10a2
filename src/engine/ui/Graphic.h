#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace coil::UI {

class RectTransform;

// Base of everything a canvas draws (images, raw images, texts): a tint
// colour whose alpha is the graphic's opacity, whether pointer hits land on
// it, and an optional material whose named properties the renderer reads
// ("_Color" tints on top of the colour). On a node with a RectTransform the
// graphic fills that rectangle and receives pointer hits inside it.
//
// Every setter of what the graphic shows (here and in the kinds derived from
// it) moves Revision() on, so a renderer can keep what it made of the
// graphic until then.
class Graphic : public Component {
public:
  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) {
    m_color = color;
    Changed();
  }
  float Alpha() const { return m_color.a; }
  void SetAlpha(float alpha) {
    m_color.a = alpha;
    Changed();
  }
  // Whether the pointer event system hit-tests this graphic (default true).
  bool RaycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool target) { m_raycastTarget = target; }
  const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
  void SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    Changed();
  }

  RectTransform* GetRectTransform() const;
  // The size the graphic has of itself in canvas units (a sprite's pixels at
  // the default pixels per unit); zero when it has none.
  virtual Vector2 NaturalSize() const { return {}; }
  // Gives the node's rectangle the natural size (keeping its anchors).
  void SetNativeSize();

  // Moves on with every change of what the graphic shows.
  std::uint32_t Revision() const { return m_revision; }

protected:
  void Changed() { ++m_revision; }

private:
  std::uint32_t m_revision = 0;
  Color m_color = Color::White();
  bool m_raycastTarget = true;
  std::shared_ptr<Material> m_material;
};

}  // namespace coil::UI
