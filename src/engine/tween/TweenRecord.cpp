#include "engine/tween/TweenRecord.h"

namespace coil::detail {

void TweenRecord::Reset() {
  alive = false;
  started = false;
  paused = false;
  ignoreTimeScale = false;
  hasOnUpdate = false;
  relative = false;
  from = false;
  speedBased = false;
  kind = TweenKind::Position;
  space = TweenSpace::World;
  ease = Ease::Linear;
  loopType = LoopType::Restart;
  loops = 1;
  completedLoops = 0;
  duration = 0.0f;
  timeScale = 1.0f;
  lookAhead = 0.0f;
  delayLeft = 0.0f;
  elapsed = 0.0;
  firstFrame = 0;
  target.Reset();
  hasTarget = false;
  // Cleared, not freed, so that the storage is reused.
  id.clear();
  fromVector = toVector = Vector3::Zero();
  up = Vector3::Up();
  fromRotation = toRotation = Quaternion::Identity();
  fromColor = toColor = appliedColor = Color::Clear();
  fromFloat = toFloat = 0.0f;
  path.Clear();
  ReleaseCallables();
}

void TweenRecord::ReleaseCallables() {
  getFloat = nullptr;
  setFloat = nullptr;
  getColor = nullptr;
  setColor = nullptr;
  onComplete = nullptr;
  onUpdate = nullptr;
  hasOnUpdate = false;
}

}  // namespace coil::detail
