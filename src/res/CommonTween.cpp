/*
 * Hands the look-at tween over to Tweens once a null target is ruled out.
 */
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "res/Common.h"

namespace coil {

Tween Common::DOLookAt(Node* target, const Vector3& towards, float duration) {
  if (target == nullptr) return {};
  return Tweens::LookAt(*target, towards, duration);
}

}  // namespace coil
