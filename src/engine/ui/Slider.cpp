/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle rectangles.
 * Pointer input becomes a fraction of the slider's length, then a value, and ends in Set, as the
 * other value and range changes do. Set clamps, stores, moves the visuals and only then notifies,
 * so a listener sees a slider that is already up to date.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/CanvasSpace.h"

namespace coil::UI {
namespace {

bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
bool Vertical(Slider::Direction d) { return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom; }

}  // namespace

// The second clamp is needed because rounding can leave the range: with a maximum of 2.6, the
// value 2.6 rounds to 3 and is brought back to 2.6.
float Slider::Clamped(float value) const {
  float clamped = Math::Clamp(value, m_min, m_max);
  if (m_wholeNumbers) clamped = std::round(clamped);
  return Math::Clamp(clamped, m_min, m_max);
}

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  const float clamped = Clamped(value);
  if (clamped == m_value) {
    // An unchanged value can still need new anchors: 5 in 0 .. 10 sits at 0.5, but at 0.25 once
    // the maximum becomes 20.
    UpdateVisuals();
    return;
  }
  m_value = clamped;
  UpdateVisuals();
  if (notify) m_onValueChanged.Invoke(m_value);
}

void Slider::SetMinValue(float value) {
  if (!std::isfinite(value)) return;
  m_min = value;
  // The bound just set wins and pushes the other, so m_min <= m_max holds before Set clamps: a
  // minimum of 5 over a maximum of 1 makes both 5.
  if (m_max < m_min) m_max = m_min;
  Set(m_value, true);
}

void Slider::SetMaxValue(float value) {
  if (!std::isfinite(value)) return;
  m_max = value;
  if (m_min > m_max) m_min = m_max;
  Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  m_wholeNumbers = whole;
  Set(m_value, true);
}

float Slider::NormalizedValue() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f; }

void Slider::SetNormalizedValue(float fraction) {
  // Tested before clamping, which would turn an infinity into an end of the range.
  if (!std::isfinite(fraction)) return;
  SetValue(Math::Lerp(m_min, m_max, Math::Clamp01(fraction)));
}

void Slider::SetDirection(Direction direction) {
  m_direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  m_fill = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  m_handle = handle;
  UpdateVisuals();
}

// At a fraction of 0.3, LeftToRight gives a fill of 0 .. 0.3 and a handle at 0.3; RightToLeft
// gives 0.7 .. 1 and 0.7. Across the axis both keep anchors 0 .. 1.
void Slider::UpdateVisuals() {
  const int axis = Vertical(m_direction) ? 1 : 0;
  const float at = NormalizedValue();
  // Along the axis the fill spans from the slider's start to the value.
  const float start = Reversed(m_direction) ? 1.0f - at : 0.0f;
  const float end = Reversed(m_direction) ? 1.0f : at;
  if (RectTransform* fill = m_fill.Get()) {
    Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
    (axis == 0 ? min.x : min.y) = start;
    (axis == 0 ? max.x : max.y) = end;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = m_handle.Get()) {
    const float point = Reversed(m_direction) ? 1.0f - at : at;
    Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
    (axis == 0 ? min.x : min.y) = point;
    (axis == 0 ? max.x : max.y) = point;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const PointerEventData& event) {
  const RectTransform* rect = RectTransform::Of(GetNode());
  Vector2 local;
  if (rect == nullptr || !CanvasSpace::ScreenToLocal(*rect, event.position, local)) return;
  const Rect r = rect->GetRect();
  const bool vertical = Vertical(m_direction);
  const float length = vertical ? r.height : r.width;
  // Written as a negation so that a NaN length is refused along with zero and negative ones.
  if (!(length > 0.0f)) return;
  // Subtracting the rectangle's origin makes the result independent of where local zero lies: with
  // r.x = -50 and a width of 200, local.x = 0 gives 0.25, or 0.75 when reversed.
  float along = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
  if (Reversed(m_direction)) along = 1.0f - along;
  SetNormalizedValue(along);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event);
}

// Nothing to remember here: OnDrag works from the absolute pointer position, not from a distance
// since the start.
void Slider::OnBeginDrag(const PointerEventData&) {}

void Slider::OnDrag(const PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event);
}

}  // namespace coil::UI
