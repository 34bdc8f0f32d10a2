/*
 * Passes a pointer click on as the click event, or drops it while the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace coil::UI {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) m_onClick.Invoke();
}

}  // namespace coil::UI
