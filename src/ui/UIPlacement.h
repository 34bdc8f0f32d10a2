#pragma once

#include "engine/math/Vector2.h"

namespace coil {

class Node;

// A node's position in its parent's UI layout: the anchored position of its
// UI rectangle when it has one, else its local (x, y).
Vector2 UIPosition(const Node& node);
// Sets it; a node without a UI rectangle gets the local position (x, y, 0).
void SetUIPosition(Node& node, Vector2 position);
// The size of the node's UI rectangle; zero without one.
Vector2 UIRectSize(const Node& node);

}  // namespace coil

