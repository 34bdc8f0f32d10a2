#pragma once

#include "engine/Handle.h"
#include "ui/TransformDriver.h"

namespace coil::Components {
class ScrollList;
}

namespace coil::Components::Driver {

// Sizes the content rectangle of the ScrollList on its node to the list's
// mContentSize (registered as "Components.Driver.ScrollListDriver"): stretched
// over the parent, unscaled, pivot on the top edge for a vertical list and on
// the bottom left for a horizontal one, so that rows added or removed at the
// far end leave the visible items in place.
class ScrollListDriver : public TransformDriver {
public:
  static constexpr const char* kClassName = "Components.Driver.ScrollListDriver";

  ScrollList* scrollList() const;
  void OnChange() override;

private:
  Handle<ScrollList> m_scrollList;
};

}  // namespace coil::Components::Driver
