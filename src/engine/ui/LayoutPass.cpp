#include "engine/ui/LayoutPass.h"

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace coil::UI {
namespace {

void RefreshSubtree(Node& node, const Rect& parentRect, bool parentHasRect) {
  RectTransform* rect = node.GetComponent<RectTransform>();
  Rect own;
  if (rect != nullptr) {
    rect->RefreshWith(parentHasRect ? parentRect : Rect{}, false);
    own = rect->GetRect();
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) RefreshSubtree(*node.Child(i), own, rect != nullptr);
}

}  // namespace

void LayoutPass::Run(Node& root) {
  RefreshSubtree(root, RectTransform::ParentRectOf(root), true);
}

}  // namespace coil::UI
