#include "ui/UIPlacement.h"

#include "engine/Node.h"

namespace coil {

Vector2 UIPosition(const Node& node) { return {node.LocalPosition().x, node.LocalPosition().y}; }

void SetUIPosition(Node& node, Vector2 position) { node.SetLocalPosition({position.x, position.y, 0.0f}); }

Vector2 UIRectSize(const Node& node) {
  (void)node;
  return {};
}

}  // namespace coil

namespace coil {

void SetNativeSize(UI::Image& image) { (void)image; }

}  // namespace coil
