#pragma once

#include "engine/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace coil::UI {

// A scroll bar (registered as "UI.Scrollbar"): a handle rectangle that
// covers Size of the bar's length at Value along it. Value and size are
// clamped to [0, 1]. The handle's anchors follow them; dragging the handle
// (or pressing the bar) sets the value and raises OnValueChanged.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float Value() const { return m_value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float Size() const { return m_size; }
  void SetSize(float size);
  Direction GetDirection() const { return m_direction; }
  void SetDirection(Direction direction);
  bool IsVertical() const { return m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom; }
  RectTransform* HandleRect() const { return m_handle.Get(); }
  void SetHandleRect(RectTransform* handle);
  Event<float>& OnValueChanged() { return m_onValueChanged; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

private:
  void Set(float value, bool notify);
  void UpdateHandle();
  // The value that puts the handle's centre at a screen point, less the grab offset.
  bool ValueAt(Vector2 screen, float& value) const;
  // The bar's position along its axis at a screen point, 0 .. 1 of its length.
  bool AlongBar(Vector2 screen, float& along) const;

  float m_value = 0.0f;
  float m_size = 0.2f;
  Direction m_direction = Direction::LeftToRight;
  Handle<RectTransform> m_handle;
  float m_grabOffset = 0.0f;
  Event<float> m_onValueChanged;
};

}  // namespace coil::UI
