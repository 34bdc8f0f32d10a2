#pragma once

#include "engine/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace coil::UI {

// A slider (registered as "UI.Slider"): a value between MinValue and
// MaxValue, optionally whole numbers. The fill rectangle's anchors span from
// the start of the slider to the value, the handle rectangle's anchors sit at
// it; pressing the slider or dragging puts the value under the finger and
// raises OnValueChanged.
class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float Value() const { return m_value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float MinValue() const { return m_min; }
  float MaxValue() const { return m_max; }
  // The value is clamped into the new range (and reported when it changes).
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool WholeNumbers() const { return m_wholeNumbers; }
  void SetWholeNumbers(bool whole);
  // The value as a fraction of the range, 0 .. 1 (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  Direction GetDirection() const { return m_direction; }
  void SetDirection(Direction direction);
  RectTransform* FillRect() const { return m_fill.Get(); }
  void SetFillRect(RectTransform* fill);
  RectTransform* HandleRect() const { return m_handle.Get(); }
  void SetHandleRect(RectTransform* handle);
  Event<float>& OnValueChanged() { return m_onValueChanged; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& event);

  float m_value = 0.0f;
  float m_min = 0.0f;
  float m_max = 1.0f;
  bool m_wholeNumbers = false;
  Direction m_direction = Direction::LeftToRight;
  Handle<RectTransform> m_fill;
  Handle<RectTransform> m_handle;
  Event<float> m_onValueChanged;
};

}  // namespace coil::UI
