#pragma once

#include "engine/Component.h"

namespace coil::UI {

// Clips what its node's subtree draws to the node's rectangle (registered as
// "UI.Mask"): the renderer limits drawing to the rectangle's bounding box on
// the target, and pointer hits outside it do not reach the subtree. Masks
// nest: a masked subtree inside another is clipped to both. Needs a
// RectTransform on its node; without one it clips nothing.
class Mask final : public Component {
public:
  // Whether the node's own graphic draws (default true); off, the mask only clips.
  bool ShowMaskGraphic() const { return m_showGraphic; }
  void SetShowMaskGraphic(bool show) { m_showGraphic = show; }

private:
  bool m_showGraphic = true;
};

}  // namespace coil::UI
