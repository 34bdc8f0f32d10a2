#pragma once

#include "engine/math/Vector2.h"

namespace coil::Snake {

// One logic node of a snake's trail: where the head was at one logic frame and
// its heading in degrees (0 points to +y).
struct SnakeNode {
  Vector2 pos;
  float angle = 0.0f;
};

}  // namespace coil::Snake
