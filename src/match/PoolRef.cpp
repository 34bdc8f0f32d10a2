/*
 * Decides what becomes of a returned node: parked while the pool's manager lives, destroyed
 * otherwise.
 */
#include "match/PoolRef.h"

#include "engine/Node.h"

namespace coil::Snake {

void PoolRef::GiveBack(Node* node) const {
  if (node == nullptr || node->IsDestroying()) return;
  if (PrefabCache* pool = Get()) {
    pool->Back(node);
  } else {
    node->Destroy();
  }
}

}  // namespace coil::Snake
