/*
 * Keeps a value and a handle size, both held within 0 to 1 by their setters, and turns pointer
 * positions into values. UpdateHandle maps the value to the handle's anchors; AlongBar and ValueAt
 * do the reverse. A press fixes the grab offset that later drags reuse.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/ui/CanvasSpace.h"

namespace coil::UI {
namespace {

bool Reversed(Scrollbar::Direction d) {
  return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
}

}  // namespace

void Scrollbar::Set(float value, bool notify) {
  if (!std::isfinite(value)) return;
  const float clamped = Math::Clamp01(value);
  // An unchanged value ends here, so listeners hear only real changes, and the handle is already
  // in place when they do.
  if (clamped == m_value) return;
  m_value = clamped;
  UpdateHandle();
  if (notify) m_onValueChanged.Invoke(m_value);
}

void Scrollbar::SetSize(float size) {
  if (!std::isfinite(size)) return;
  m_size = Math::Clamp01(size);
  UpdateHandle();
}

void Scrollbar::SetDirection(Direction direction) {
  m_direction = direction;
  UpdateHandle();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
  m_handle = handle;
  UpdateHandle();
}

void Scrollbar::UpdateHandle() {
  RectTransform* handle = m_handle.Get();
  if (handle == nullptr) return;
  float start = m_value * (1.0f - m_size);
  // Value 0.5 and size 0.2 span 0.4 to 0.6; reversed, value 0 starts at 0.8.
  if (Reversed(m_direction)) start = 1.0f - start - m_size;
  const int axis = IsVertical() ? 1 : 0;
  Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
  (axis == 0 ? min.x : min.y) = start;
  (axis == 0 ? max.x : max.y) = start + m_size;
  handle->SetAnchors(min, max);
}

bool Scrollbar::AlongBar(Vector2 screen, float& along) const {
  const RectTransform* bar = RectTransform::Of(GetNode());
  Vector2 local;
  if (bar == nullptr || !CanvasSpace::ScreenToLocal(*bar, screen, local)) return false;
  const Rect r = bar->GetRect();
  const float length = IsVertical() ? r.height : r.width;
  if (!(length > 0.0f)) return false;
  along = IsVertical() ? (local.y - r.y) / length : (local.x - r.x) / length;
  // Flipped so that callers measure in the direction of the value and need no reversal of their
  // own.
  if (Reversed(m_direction)) along = 1.0f - along;
  return true;
}

bool Scrollbar::ValueAt(Vector2 screen, float& value) const {
  float along = 0.0f;
  if (!AlongBar(screen, along)) return false;
  const float free = 1.0f - m_size;
  if (!(free > 0.0f)) {
    value = 0.0f;
    return true;
  }
  // Undoes UpdateHandle: size 0.2 and along 0.5 without a grab offset give (0.5 - 0.1) / 0.8 =
  // 0.5.
  value = (along - m_grabOffset - m_size * 0.5f) / free;
  return true;
}

void Scrollbar::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  float along = 0.0f;
  if (!AlongBar(event.position, along)) return;
  const float start = m_value * (1.0f - m_size);
  if (along >= start && along <= start + m_size) {
    // On the handle: keep where it was grabbed.
    m_grabOffset = along - (start + m_size * 0.5f);
    // Grabbed at 0.45 with the centre at 0.5, the offset is -0.05, so a drag that has not moved
    // yet gives the same value and the handle does not jump.
    return;
  }
  // A press beside the handle centres it there, as far as the ends of the bar allow.
  m_grabOffset = 0.0f;
  float value = 0.0f;
  if (ValueAt(event.position, value)) SetValue(value);
}

void Scrollbar::OnBeginDrag(const PointerEventData&) {}

void Scrollbar::OnDrag(const PointerEventData& event) {
  if (!IsInteractable()) return;
  float value = 0.0f;
  if (ValueAt(event.position, value)) SetValue(value);
}

}  // namespace coil::UI
