#pragma once

#include "match/VNodeCS.h"

namespace coil::Snake {

// A snake tail: the visual node with its sprite on "node/sprite" and the slot
// 4 "node/tailSlot".
class VSnakeNodeTailCS : public VNodeCS {
protected:
  void Awake() override;
};

}  // namespace coil::Snake
