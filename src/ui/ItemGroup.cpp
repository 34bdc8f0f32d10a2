/*
 * Places children at equal steps along one axis. RefreshPos first settles which separators show
 * and lists the children to place, then gets the spacing from Step and writes the positions.
 */
#include "ui/ItemGroup.h"

#include "engine/Node.h"
#include "ui/UIPlacement.h"

namespace coil {

float ItemGroup::Step(std::size_t count) const {
  const auto n = static_cast<float>(count);
  switch (posType) {
    case ItemPosType::FixedGap:
      return gap;
    case ItemPosType::FixedTotalSize:
      // Divides by the item count, not the gaps between: 300 over 3 items steps by 100 and spans
      // 200.
      return totalSize / n;
    case ItemPosType::FixedGraphic: {
      const UI::Graphic* graphic = targetGraphic();
      if (graphic == nullptr) return 0.0f;
      // Relies on the Y values coming last in ChildAlignType.
      const bool alongY = orderType >= ChildAlignType::YMiddleCenter;
      const Vector2 size = UIRectSize(graphic->GetNode());
      return ((alongY ? size.y : size.x) - offset) / n;
    }
  }
  return 0.0f;
}

void ItemGroup::RefreshPos() {
  Node& node = GetNode();
  if (node.ChildCount() == 0) return;

  m_listed.clear();
  Node* last = nullptr;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.Child(i);
    // Done before the activity test below, which must see the new state.
    if (IsSeparator(*child)) child->SetActive(last != nullptr && !IsSeparator(*last));
    if (cantianInactive || child->ActiveInHierarchy()) {
      m_listed.push_back(child);
      last = child;
    }
  }
  if (last != nullptr && IsSeparator(*last)) {
    m_listed.pop_back();
    last->SetActive(false);
  }
  // Protects the division in Step and the unsigned size() - 1.
  if (m_listed.empty()) return;

  const float step = Step(m_listed.size());
  const float span = static_cast<float>(m_listed.size() - 1) * step;
  for (std::size_t i = 0; i < m_listed.size(); ++i) {
    const float p = static_cast<float>(i) * step;
    Node& child = *m_listed[i];
    Vector2 at = UIPosition(child);
    // Three items at step 100 get x -100, 0, 100 when centred and -200, -100, 0 for XRight. The Y
    // cases count downwards, so the first item is topmost.
    switch (orderType) {
      case ChildAlignType::XMiddleCenter: at.x = p - span / 2.0f; break;
      case ChildAlignType::XLeft: at.x = p; break;
      case ChildAlignType::XRight: at.x = p - span; break;
      case ChildAlignType::YMiddleCenter: at.y = span / 2.0f - p; break;
      case ChildAlignType::YTop: at.y = -p; break;
      case ChildAlignType::YBottom: at.y = span - p; break;
    }
    SetUIPosition(child, at);
  }
}

}  // namespace coil
