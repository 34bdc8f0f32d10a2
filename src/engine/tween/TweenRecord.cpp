/*
 * Brings pooled tween records back to their defaults and answers, for the code that plays them,
 * whether the target still exists and how much change a whole play leaves behind. Reset ends with
 * ReleaseCallables, which drops only the callables and leaves the other fields as they are. The
 * generation is not reset, because it tells the uses of one record apart.
 */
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
  axis = AxisConstraint::None;
  pathMode = PathMode::Full3D;
  updateType = UpdateType::Normal;
  fadeOut = true;
  shakeMode = ShakeRandomness::Full;
  parent = kNoRecord;
  parentGeneration = 0;
  // Cleared, not freed, so that the storage is reused.
  items.clear();
  // Before time 0, so that the first play also reaches callbacks placed at 0.
  playedTo = -1.0;
  lastPlaced = 0.0;
  randomness = 0.0f;
  seed = 0;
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
  getVector2 = nullptr;
  setVector2 = nullptr;
  getVector3 = nullptr;
  setVector3 = nullptr;
  for (SequenceItem& item : items) item.callback = nullptr;
  onComplete = nullptr;
  onEnd = nullptr;
  onUpdate = nullptr;
  hasOnUpdate = false;
}

Object* ResolveTarget(const TweenRecord& record, bool& lost) {
  if (!record.hasTarget) {
    lost = false;
    return nullptr;
  }
  Object* target = record.target.Get();
  lost = target == nullptr;
  return target;
}

// Three incremental loops give 3. A yoyo is back at its start after an even count (2 gives 0) and
// at its end after an odd one (3 gives 1).
double NetPlays(const TweenRecord& record) {
  switch (record.loopType) {
    case LoopType::Incremental:
      return record.loops;
    case LoopType::Yoyo:
      return record.loops % 2 != 0 ? 1.0 : 0.0;
    case LoopType::Restart:
      return 1.0;
  }
  return 1.0;
}

}  // namespace coil::detail
