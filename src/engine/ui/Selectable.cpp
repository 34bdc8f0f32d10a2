/*
 * Keeps the interactable, pressed and selected flags of a pointer-driven widget and turns them
 * into a tint on its target graphic. Pointer events and setters change a flag or a colour, then
 * call ApplyTransition, which asks CurrentState for the one state that wins and recolours from the
 * stored base colour.
 */
#include "engine/ui/Selectable.h"

namespace coil::UI {
namespace {

Color Tinted(const Color& base, const Color& tint) {
  return {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}

}  // namespace

void Selectable::SetInteractable(bool interactable) {
  if (m_interactable == interactable) return;
  m_interactable = interactable;
  if (!interactable) m_pressed = false;
  ApplyTransition();
}

// The order of the tests is the priority: a widget that is both selected and pressed reports
// Pressed, and one that is not interactable reports Disabled whatever else is set.
Selectable::State Selectable::CurrentState() const {
  if (!m_interactable) return State::Disabled;
  if (m_pressed) return State::Pressed;
  return m_selected ? State::Selected : State::Normal;
}

void Selectable::SetTransition(Transition transition) {
  m_transition = transition;
  ApplyTransition();
}

// The base colour is read before the tint goes on. In the other order the tint would become part
// of the base and be multiplied in again at each later change.
void Selectable::SetTargetGraphic(Graphic* graphic) {
  m_targetGraphic = graphic;
  if (graphic != nullptr) m_baseColor = graphic->GetColor();
  ApplyTransition();
}

void Selectable::SetColors(const Color& normal, const Color& pressed, const Color& disabled) {
  m_normalColor = normal;
  m_pressedColor = pressed;
  m_disabledColor = disabled;
  ApplyTransition();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  m_pressed = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  m_pressed = false;
  ApplyTransition();
}

// Selected shares the normal tint in ApplyTransition, so selection changes no colour and needs no
// call to it.
void Selectable::OnSelect() { m_selected = true; }
void Selectable::OnDeselect() { m_selected = false; }

void Selectable::OnDisable() {
  m_pressed = false;
  ApplyTransition();
}

void Selectable::ApplyTransition() {
  Graphic* graphic = m_targetGraphic.Get();
  if (m_transition != Transition::ColorTint || graphic == nullptr) return;
  const State state = CurrentState();
  const Color& tint = state == State::Disabled ? m_disabledColor
                      : state == State::Pressed ? m_pressedColor
                                                : m_normalColor;
  graphic->SetColor(Tinted(m_baseColor, tint));
}

}  // namespace coil::UI
