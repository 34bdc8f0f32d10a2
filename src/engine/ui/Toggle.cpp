/*
 * Holds an on/off value that a click flips, and keeps its check graphic and its group in step.
 * Requests from outside go through SetIsOn, which applies the group's switch-off rule; Assign then
 * makes the change, and the group calls Assign directly to turn members off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace coil::UI {

void Toggle::SetIsOn(bool on, bool notify) {
  ToggleGroup* group = m_group.Get();
  if (!on && m_isOn && group != nullptr && !group->AllowSwitchOff()) return;
  Assign(on, notify);
}

void Toggle::Assign(bool on, bool notify) {
  // Also ends recursion: a toggle that is already in the wanted state neither notifies nor calls
  // the group again.
  if (on == m_isOn) return;
  m_isOn = on;
  if (Graphic* check = m_check.Get()) check->GetNode().SetActive(on);
  // Others turn off (and say so) before this one reports on.
  if (on) {
    if (ToggleGroup* group = m_group.Get()) group->NotifyToggleOn(*this, notify);
  }
  if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_group.Get()) old->Unregister(*this);
  m_group = group;
  if (group == nullptr) return;
  group->Register(*this);
  if (m_isOn) group->NotifyToggleOn(*this, true);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  m_check = graphic;
  if (graphic != nullptr) graphic->GetNode().SetActive(m_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = m_group.Get()) group->Unregister(*this);
}

}  // namespace coil::UI
