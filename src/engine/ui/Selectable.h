#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace coil::UI {

// Base of the widgets a pointer works (buttons, toggles, scroll bars): an
// interactable flag, a pressed state, selection by the event system, and an
// optional colour transition that tints a target graphic by state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Pressed, Selected, Disabled };

  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool interactable);
  // Interactable and active: what the widget's reactions require.
  bool IsInteractable() const { return m_interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return m_pressed; }
  bool IsSelected() const { return m_selected; }
  State CurrentState() const;

  Transition GetTransition() const { return m_transition; }
  void SetTransition(Transition transition);
  Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  // Tints of the colour transition (multiplied into the graphic's colour as
  // it was when it became the target).
  Color NormalColor() const { return m_normalColor; }
  Color PressedColor() const { return m_pressedColor; }
  Color DisabledColor() const { return m_disabledColor; }
  void SetColors(const Color& normal, const Color& pressed, const Color& disabled);

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnSelect() override;
  void OnDeselect() override;

protected:
  void ApplyTransition();
  void OnDisable() override;

private:
  bool m_interactable = true;
  bool m_pressed = false;
  bool m_selected = false;
  Transition m_transition = Transition::None;
  Handle<Graphic> m_targetGraphic;
  Color m_baseColor = Color::White();
  Color m_normalColor = Color::White();
  Color m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace coil::UI
