#pragma once

#include "engine/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace coil::UI {

class ToggleGroup;

// An on/off switch (registered as "UI.Toggle"): a click flips it while it is
// interactable. In a group that does not allow switching off, a toggle that
// is on stays on when clicked, and turning one on turns the others off.
// OnValueChanged is raised with the new value on every change. The optional
// check graphic is shown (its node active) while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
  bool IsOn() const { return m_isOn; }
  // notify false changes the value without raising OnValueChanged.
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* Group() const { return m_group.Get(); }
  // Moves the toggle into group (null: out of any); turning it on there when
  // it is on turns the group's others off.
  void SetGroup(ToggleGroup* group);
  Graphic* CheckGraphic() const { return m_check.Get(); }
  void SetCheckGraphic(Graphic* graphic);
  Event<bool>& OnValueChanged() { return m_onValueChanged; }

  void OnPointerClick(const PointerEventData& event) override;

private:
  friend class ToggleGroup;
  // Sets the value as the group asks, without its switch-off rule.
  void Assign(bool on, bool notify);
  void OnDestroy() override;

  bool m_isOn = false;
  Handle<ToggleGroup> m_group;
  Handle<Graphic> m_check;
  Event<bool> m_onValueChanged;
};

}  // namespace coil::UI
