/*
 * Finds the rectangle on the graphic's node and resizes it to the graphic's natural size, one axis
 * at a time.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace coil::UI {

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetNode()); }

void Graphic::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  const Vector2 size = NaturalSize();
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace coil::UI
