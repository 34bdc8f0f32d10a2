#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace coil::UI {

// A button (registered as "UI.Button"): a click on it raises OnClick while it
// is interactable and active.
class Button : public Selectable, public IPointerClickHandler {
public:
  Event<>& OnClick() { return m_onClick; }
  void OnPointerClick(const PointerEventData& event) override;

private:
  Event<> m_onClick;
};

}  // namespace coil::UI
