#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace coil::UI {

class Toggle;

// Toggles of which at most one is on (registered as "UI.ToggleGroup"). Unless
// switching off is allowed, the one that is on cannot be turned off by a
// click (only by turning another on, or by SetAllTogglesOff).
class ToggleGroup : public Component {
public:
  bool AllowSwitchOff() const { return m_allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
  bool AnyTogglesOn() const;
  // The toggles that are on (at most one unless several were put in while on).
  void ActiveToggles(std::vector<Toggle*>& out) const;
  std::size_t ToggleCount() const;
  void SetAllTogglesOff(bool notify = true);

private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  // toggle turned on: every other one turns off.
  void NotifyToggleOn(const Toggle& toggle, bool notify);
  void OnDestroy() override;

  bool m_allowSwitchOff = false;
  std::vector<Handle<Toggle>> m_toggles;
};

}  // namespace coil::UI
