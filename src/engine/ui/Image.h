#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace coil::UI {

// A user-interface picture: a sprite tinted by a colour (registered as
// "UI.Image"). The sprite covers the node's rectangle as the image's type
// says; without a RectTransform the rectangle is the sprite's own size
// around its pivot.
//   Simple: stretched over the rectangle.
//   Sliced: nine-slice by the sprite's border; corners unscaled, edges
//     stretched along their side, the centre stretched (or left out without
//     fillCenter). Borders wider than the rectangle shrink in proportion.
//   Tiled: the sprite (its centre, inside a border) repeated at its own size
//     from the bottom left, the last tiles cut at the rectangle's edges.
//   Filled: the part fillAmount says of a stretched sprite, grown from
//     fillOrigin along fillMethod.
// preserveAspect keeps a Simple or Filled sprite's proportions, centred in
// the rectangle.
class Image : public Graphic {
public:
  // Canvas units per sprite pixel at the sprite's own pixels per unit.
  static constexpr float kReferencePixelsPerUnit = 100.0f;

  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin by method: Horizontal Left=0, Right=1; Vertical Bottom=0,
  // Top=1; Radial90 the corner BottomLeft=0, TopLeft=1, TopRight=2,
  // BottomRight=3; Radial180 and Radial360 the edge Bottom=0, Left=1, Top=2,
  // Right=3.
  static constexpr int kFillOrigins = 4;

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite = std::move(sprite);
    Changed();
  }
  Type GetType() const { return m_type; }
  void SetType(Type type);
  bool FillCenter() const { return m_fillCenter; }
  void SetFillCenter(bool fill);
  FillMethod GetFillMethod() const { return m_fillMethod; }
  void SetFillMethod(FillMethod method);
  int FillOrigin() const { return m_fillOrigin; }
  // Throws std::invalid_argument outside 0..kFillOrigins-1 (two for
  // Horizontal and Vertical; larger values act as the last).
  void SetFillOrigin(int origin);
  float FillAmount() const { return m_fillAmount; }
  // Clamped to 0..1; throws std::invalid_argument for NaN.
  void SetFillAmount(float amount);
  bool FillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool clockwise);
  bool PreserveAspect() const { return m_preserveAspect; }
  void SetPreserveAspect(bool preserve);

  Vector2 NaturalSize() const override;

private:
  std::shared_ptr<Sprite> m_sprite;
  Type m_type = Type::Simple;
  FillMethod m_fillMethod = FillMethod::Radial360;
  int m_fillOrigin = 0;
  float m_fillAmount = 1.0f;
  bool m_fillCenter = true;
  bool m_fillClockwise = true;
  bool m_preserveAspect = false;
};

}  // namespace coil::UI
