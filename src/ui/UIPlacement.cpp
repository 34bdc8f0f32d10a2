/*
 * Reads and writes node positions through the UI rectangle where a node has one, and through the
 * plain local position otherwise.
 */
#include "ui/UIPlacement.h"

#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace coil {

Vector2 UIPosition(const Node& node) {
  if (const auto* rect = node.GetComponent<UI::RectTransform>()) return rect->AnchoredPosition();
  return {node.LocalPosition().x, node.LocalPosition().y};
}

void SetUIPosition(Node& node, Vector2 position) {
  if (auto* rect = node.GetComponent<UI::RectTransform>()) {
    rect->SetAnchoredPosition(position);
  } else {
    node.SetLocalPosition({position.x, position.y, 0.0f});
  }
}

void SetLocalPositionOf(Node& node, const Vector3& position) {
  if (auto* rect = node.GetComponent<UI::RectTransform>()) {
    const Vector3& at = node.LocalPosition();
    // The anchored position moves by the same step as the local one: from local x 10 to 25 it
    // gains 15. The old local position must be read before it is overwritten below.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2{position.x - at.x, position.y - at.y});
  }
  // Also carries z, which the anchored position has no room for.
  node.SetLocalPosition(position);
}

Vector2 UIRectSize(const Node& node) {
  const auto* rect = node.GetComponent<UI::RectTransform>();
  return rect != nullptr ? rect->Size() : Vector2{};
}

}  // namespace coil
