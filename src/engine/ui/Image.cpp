/*
 * Stores how an image is drawn and works out its natural size. Each setter defined here writes its
 * field and then calls Changed(), even when the value is the same as before.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <stdexcept>

namespace coil::UI {

void Image::SetType(Type type) {
  m_type = type;
  Changed();
}

void Image::SetFillCenter(bool fill) {
  m_fillCenter = fill;
  Changed();
}

void Image::SetFillMethod(FillMethod method) {
  m_fillMethod = method;
  Changed();
}

void Image::SetFillOrigin(int origin) {
  if (origin < 0 || origin >= kFillOrigins) throw std::invalid_argument("fill origin must be 0 to 3");
  m_fillOrigin = origin;
  Changed();
}

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) throw std::invalid_argument("fill amount must be a number");
  // Infinities are clamped too. NaN had to be refused above: it fails both comparisons and would
  // be stored.
  m_fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
  Changed();
}

void Image::SetFillClockwise(bool clockwise) {
  m_fillClockwise = clockwise;
  Changed();
}

void Image::SetPreserveAspect(bool preserve) {
  m_preserveAspect = preserve;
  Changed();
}

Vector2 Image::NaturalSize() const {
  if (!m_sprite) return {};
  // At 50 pixels per unit the scale is 100 / 50 = 2, so a rectangle 64 pixels wide gives 128.
  const float scale = kReferencePixelsPerUnit / m_sprite->PixelsPerUnit();
  return {m_sprite->TextureRect().width * scale, m_sprite->TextureRect().height * scale};
}

}  // namespace coil::UI
