#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace coil::UI {
class RectTransform;
}

namespace coil::Components::Driver {

// A component that owns the geometry of its node's UI rectangle and decides
// when to apply it: at the end of the frame in which it is enabled, and on
// StartChange. OnChange is the layout itself (nothing in the base); a change
// requested while OnChange runs does not nest. Main thread only.
class TransformDriver : public Component {
public:
  // The node's rectangle, looked up on first use.
  UI::RectTransform* rectTransform();

  // Runs OnChange once, unless inactive or already inside it.
  void StartChange();
  virtual void OnChange() {}

  bool isChanging() const { return m_isChanging; }

protected:
  void OnEnable() override;

private:
  Task ChangeAtEndOfFrame();

  bool m_isChanging = false;
  Handle<UI::RectTransform> m_Rect;
};

}  // namespace coil::Components::Driver
