#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace coil {

class Node;

// A node's position in its parent's UI layout: the anchored position of its
// UI rectangle when it has one, else its local (x, y).
Vector2 UIPosition(const Node& node);
// Sets it; a node without a UI rectangle gets the local position (x, y, 0).
void SetUIPosition(Node& node, Vector2 position);
// Moves the node to a local position; with a UI rectangle through its
// anchored position, so that the rectangle's later refreshes keep it there.
void SetLocalPositionOf(Node& node, const Vector3& position);
// The size of the node's UI rectangle; zero without one.
Vector2 UIRectSize(const Node& node);

}  // namespace coil

