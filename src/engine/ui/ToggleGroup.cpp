/*
 * Keeps a list of handles to member toggles and turns the others off when one turns on. Toggle
 * registers itself and reports turning on; the group answers through Toggle::Assign, which skips
 * the switch-off rule that would refuse the change. Handles of destroyed toggles may stay in the
 * list until the next Register or Unregister, so readers test for null.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace coil::UI {

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Handle<Toggle>& t) {
    const Toggle* toggle = t.Get();
    return toggle != nullptr && toggle->IsOn();
  });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
  out.clear();
  for (const Handle<Toggle>& handle : m_toggles) {
    if (Toggle* toggle = handle.Get(); toggle != nullptr && toggle->IsOn()) out.push_back(toggle);
  }
}

std::size_t ToggleGroup::ToggleCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_toggles.begin(), m_toggles.end(), [](const Handle<Toggle>& t) { return t.Get() != nullptr; }));
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // A copy: listeners may move toggles between groups.
  const std::vector<Handle<Toggle>> toggles = m_toggles;
  for (const Handle<Toggle>& handle : toggles) {
    if (Toggle* toggle = handle.Get()) toggle->Assign(false, notify);
  }
}

// Drops dead handles first, then adds the toggle only if it is not yet listed, so ToggleCount
// counts it once.
void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(m_toggles, [](const Handle<Toggle>& t) { return t.Get() == nullptr; });
  if (std::none_of(m_toggles.begin(), m_toggles.end(), [&](const Handle<Toggle>& t) { return t.Get() == &toggle; })) {
    m_toggles.push_back(Handle<Toggle>(&toggle));
  }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  std::erase_if(m_toggles, [&](const Handle<Toggle>& t) { return t.Get() == nullptr || t.Get() == &toggle; });
}

// Works on a copy because Assign can run listeners that change m_toggles. For the same reason
// membership is tested again at each step: a toggle moved elsewhere meanwhile is left alone.
void ToggleGroup::NotifyToggleOn(const Toggle& on, bool notify) {
  const std::vector<Handle<Toggle>> toggles = m_toggles;
  for (const Handle<Toggle>& handle : toggles) {
    Toggle* toggle = handle.Get();
    if (toggle != nullptr && toggle != &on && toggle->Group() == this) toggle->Assign(false, notify);
  }
}

void ToggleGroup::OnDestroy() {
  const std::vector<Handle<Toggle>> toggles = m_toggles;
  for (const Handle<Toggle>& handle : toggles) {
    // Clears the link directly: SetGroup would call back into Unregister. The toggles keep their
    // on or off value.
    if (Toggle* toggle = handle.Get(); toggle != nullptr && toggle->Group() == this) toggle->m_group = {};
  }
  m_toggles.clear();
}

}  // namespace coil::UI
