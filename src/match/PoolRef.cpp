/*
 * Looks the pool up again on each call, so a reference that outlives its manager raises, answers
 * null or destroys the node instead of reaching a dead pool.
 */
#include "match/PoolRef.h"

#include <stdexcept>

#include "engine/Node.h"

namespace coil::Snake {

Node* PoolRef::Take(int staticID) const {
  PrefabCache* pool = Get();
  if (pool == nullptr) {
    throw std::runtime_error("there is no pool \"" + m_name + "\" for the template " + std::to_string(staticID));
  }
  return pool->Get(staticID);
}

Node* PoolRef::TryTake(int staticID) const {
  PrefabCache* pool = Get();
  return pool != nullptr ? pool->TryGet(staticID) : nullptr;
}

void PoolRef::GiveBack(Node* node) const {
  if (node == nullptr || node->IsDestroying()) return;
  if (PrefabCache* pool = Get()) {
    pool->Back(node);
  } else {
    // Without a pool nobody else would take the node over.
    node->Destroy();
  }
}

}  // namespace coil::Snake
