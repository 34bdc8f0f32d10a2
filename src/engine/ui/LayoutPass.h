#pragma once

namespace coil {
class Node;
}

namespace coil::UI {

class RectTransform;

// Refreshes every RectTransform of a subtree from its parent's, top down:
// the pass that catches what the setters' own propagation cannot (nodes
// moved to another parent, a canvas resized). Inactive nodes are refreshed
// too, so they are in place when shown. Allocates nothing.
class LayoutPass {
public:
  static void Run(Node& root);
};

}  // namespace coil::UI
