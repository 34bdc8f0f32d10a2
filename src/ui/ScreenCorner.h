#pragma once

#include "engine/math/Rect.h"

namespace coil {

class Node;

enum class ScreenCorner { Left, Right };

// Places a touch control's UI rectangle 120 by 100 pixels in from the bottom
// corner of the screen and answers the screen half on that side as its
// touch area: (0, 0, W div 2, H) or (W div 2, 0, W div 2, H).
Rect PlaceInScreenCorner(Node& control, ScreenCorner corner);

}  // namespace coil
