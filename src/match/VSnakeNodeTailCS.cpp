/*
 * On Awake, finds the tail's renderer and registers child slot 4.
 */
#include "match/VSnakeNodeTailCS.h"

namespace coil::Snake {

void VSnakeNodeTailCS::Awake() {
  FindRenderer("node/sprite");
  RegisterChildSlot(4, "node/tailSlot");
}

}  // namespace coil::Snake
