/*
 * Brings enabling, resizing and direct requests together in StartChange, which guards the call to
 * OnChange.
 */
#include "ui/TransformDriver.h"

#include "engine/Node.h"
#include "engine/Wait.h"
#include "engine/ui/RectTransform.h"

namespace coil::Components::Driver {

UI::RectTransform* TransformDriver::rectTransform() {
  if (!m_Rect.IsAlive()) m_Rect = GetComponent<UI::RectTransform>();
  return m_Rect.Get();
}

void TransformDriver::OnEnable() { StartTask(ChangeAtEndOfFrame()); }

Task TransformDriver::ChangeAtEndOfFrame() {
  co_await Wait::EndOfFrame{};
  StartChange();
}

void TransformDriver::StartChange() {
  if (!IsActiveAndEnabled() || m_isChanging) return;
  // An OnChange that resizes the rectangle can cause another StartChange; the flag makes that one
  // return.
  m_isChanging = true;
  OnChange();
  m_isChanging = false;
}

}  // namespace coil::Components::Driver
