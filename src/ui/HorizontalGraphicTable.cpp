/*
 * Lays out child graphics in a single pass, carrying the next free x from one child to the next.
 */
#include "ui/HorizontalGraphicTable.h"

#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace coil {

void HorizontalGraphicTable::RefreshPos() {
  Node& node = GetNode();
  float x = 0.0f;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.Child(i);
    if (!child->ActiveInHierarchy()) continue;
    auto* graphic = child->GetComponent<UI::Graphic>();
    auto* rect = child->GetComponent<UI::RectTransform>();
    if (graphic == nullptr || rect == nullptr) continue;
    // Must come before SizeDelta is read, as the width used below is the natural one.
    graphic->SetNativeSize();
    const float y = rect->AnchoredPosition().y;
    const float width = rect->SizeDelta().x;
    const bool left = orderType == ChildAlignType::Left;
    rect->SetPivot({left ? 0.0f : 1.0f, rect->Pivot().y});
    rect->SetAnchoredPosition({x, y});
    // Widths 100 and 40 with gap 5 start at 0 and 105 for Left, 0 and -105 for Right.
    x += left ? width + gap : -(width + gap);
  }
}

}  // namespace coil
