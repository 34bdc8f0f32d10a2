#pragma once

#include "fixedpoint/VInt2.h"

namespace coil {

// A line through point along direction.
struct VLine {
  VInt2 point;
  VInt2 direction;
};

}  // namespace coil
