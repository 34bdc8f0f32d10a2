#include "engine/ui/LayoutPass.h"

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace coil::UI {
namespace {

// parentRect: the parent's rectangle, a zero one when it has none.
void RefreshSubtree(Node& node, const Rect& parentRect) {
  RectTransform* rect = RectTransform::Of(node);
  Rect own;
  if (rect != nullptr) {
    rect->RefreshWith(parentRect, false);
    own = rect->GetRect();
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) RefreshSubtree(*node.Child(i), own);
}

}  // namespace

void LayoutPass::Run(Node& root) {
  RefreshSubtree(root, RectTransform::ParentRectOf(root));
}

}  // namespace coil::UI
