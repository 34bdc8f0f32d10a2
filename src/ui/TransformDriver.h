#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/ui/RectTransform.h"

namespace coil::Components::Driver {

// A component that owns the geometry of its node's UI rectangle and decides
// when to apply it: at the end of the frame in which it is enabled, whenever
// the rectangle's dimensions change, and on StartChange. OnChange is the
// layout itself (nothing in the base); a change requested while OnChange
// runs does not nest. Main thread only.
class TransformDriver : public Component, public UI::IRectDimensionsHandler {
public:
  // The node's rectangle, looked up on first use.
  UI::RectTransform* rectTransform();

  // Runs OnChange once, unless inactive or already inside it.
  void StartChange();
  virtual void OnChange() {}

  bool isChanging() const { return m_isChanging; }

  void OnRectTransformDimensionsChange() override { StartChange(); }

protected:
  void OnEnable() override;

private:
  Task ChangeAtEndOfFrame();

  bool m_isChanging = false;
  Handle<UI::RectTransform> m_Rect;
};

}  // namespace coil::Components::Driver
