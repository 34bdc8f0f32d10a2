/*
 * Stores tween records, steps the living ones in each update pass and writes their values to
 * nodes, renderers or user setters. Records sit in fixed chunks, so references to them hold while
 * more are made. Acquire takes a slot and lists it in m_active; Advance hands each due record to
 * Step, which waits out the delay, calls Start, then ApplyElapsed, and Finish at the end. Getters,
 * setters and callbacks may kill or make tweens, so index and generation are checked again after
 * them, and Compact frees dead slots only when nothing is running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/tween/LookRotation.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenRecord.h"

namespace coil {

using detail::kNoRecord;
using detail::NetPlays;
using detail::ResolveTarget;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

// Negative, infinite and NaN lengths all become 0, which ApplyElapsed treats as finished at once.
float SanitizeSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// Exact at both ends, so a finished tween lands on its end value.
Vector3 Interpolate(const Vector3& from, const Vector3& to, float eased) {
  if (eased == 1.0f) return to;
  if (eased == 0.0f) return from;
  // eased may lie outside 0 to 1, and incremental loops rely on it: from 10 to 14 at 2.5 gives 10
  // + 4 * 2.5 = 20.
  return from + (to - from) * eased;
}
Color Interpolate(const Color& from, const Color& to, float eased) {
  if (eased == 1.0f) return to;
  if (eased == 0.0f) return from;
  return from + (to - from) * eased;
}
float Interpolate(float from, float to, float eased) {
  if (eased == 1.0f) return to;
  if (eased == 0.0f) return from;
  return from + (to - from) * eased;
}

// The target resolved once per step; node and renderer tweens always have one.
Node* NodeOf(Object* target) { return static_cast<Node*>(target); }
// The casts are not checked, so a record's kind has to match the type of object it was made with.
SpriteRenderer* RendererOf(Object* target) { return static_cast<SpriteRenderer*>(target); }

// Kinds whose values add up, so that relative, from and incremental loops apply.
bool IsLinearKind(TweenKind kind) {
  // A kind that answers false ignores relative and from in Orient, and starts each incremental
  // loop from the same value again.
  switch (kind) {
    case TweenKind::Position:
    case TweenKind::Scale:
    case TweenKind::SpriteColor:
    case TweenKind::SpriteAlpha:
    case TweenKind::Float:
    case TweenKind::Color:
    case TweenKind::Vector2:
    case TweenKind::Vector3:
      return true;
    case TweenKind::ShakePosition:
    case TweenKind::ShakeRotation:
    case TweenKind::ShakeScale:
    case TweenKind::Sequence:
    case TweenKind::Path:
    case TweenKind::LookAt:
    case TweenKind::BlendableColor:
    case TweenKind::Rotate:
    case TweenKind::RotateEuler:
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
    case TweenKind::PunchVector2:
    case TweenKind::ShakeVector2:
      return false;
  }
  return false;
}

// Turns the given end value into the one played: counted from the start
// (relative), and swapped with the start (from).
template <typename T>
void Orient(const TweenRecord& record, T& from, T& to) {
  // The order matters: the end is made absolute before the swap. A start of 2 and a relative 3
  // play from 2 to 5, and with from set as well, from 5 to 2.
  if (record.relative) to = from + to;
  if (record.from) std::swap(from, to);
}

// Meant to run once per tween, from Start: a second run would add the start value again or undo
// the swap.
void Orient(TweenRecord& record) {
  if (!IsLinearKind(record.kind)) return;
  switch (record.kind) {
    case TweenKind::Position:
    case TweenKind::Scale:
    case TweenKind::Vector2:
    case TweenKind::Vector3:
      Orient(record, record.fromVector, record.toVector);
      return;
    case TweenKind::SpriteColor:
    case TweenKind::Color:
      Orient(record, record.fromColor, record.toColor);
      return;
    default:
      Orient(record, record.fromFloat, record.toFloat);
      return;
  }
}

// Loops played before the current one count towards the value only for
// incremental loops of kinds that add up.
bool Accumulates(const TweenRecord& record) {
  return record.loopType == LoopType::Incremental && IsLinearKind(record.kind);
}

// Compared with squared lengths, so it stands for a distance of about 0.000001, below which no
// direction is taken.
constexpr float kMinSqrDistance = 1e-12f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;

// Turns a path tween's node towards the point lookAhead further along.
void FaceAhead(const TweenRecord& record, float eased, const Vector3& at, Node& node) {
  // An ease that overshoots is held at 1 before the look-ahead is added.
  const Vector3 ahead = record.path.PointAt(std::min(eased, 1.0f) + record.lookAhead);
  Vector3 forward = ahead - at;
  if (record.pathMode == PathMode::TopDown2D) forward.y = 0.0f;
  if (record.pathMode == PathMode::Sidescroller2D) forward.z = 0.0f;
  // Tested after the flattening, so a top-down node on a stretch that only climbs keeps its
  // rotation.
  if (forward.SqrMagnitude() < kMinSqrDistance) return;
  // The side view turns about z alone, bringing +x onto the direction of travel: a forward of (1,
  // 1, 0) gives 45 degrees. The other modes turn +z instead.
  const Quaternion rotation =
      record.pathMode == PathMode::Sidescroller2D
          ? Quaternion::Euler(0.0f, 0.0f, std::atan2(forward.y, forward.x) * kRadiansToDegrees)
          : LookRotation(forward, record.pathMode == PathMode::TopDown2D ? Vector3::Up() : record.up);
  if (record.space == TweenSpace::World) {
    node.SetRotation(rotation);
  } else {
    node.SetLocalRotation(rotation);
  }
}

// The distance a speed-based tween travels; kinds without one take no time.
float TravelOf(const TweenRecord& record) {
  // Needs the values Orient leaves behind, so that a relative move is measured to its real end.
  switch (record.kind) {
    case TweenKind::Position:
    case TweenKind::Scale:
    case TweenKind::Vector2:
    case TweenKind::Vector3:
      return Vector3::Distance(record.fromVector, record.toVector);
    case TweenKind::Path:
      return record.path.Length();
    case TweenKind::SpriteAlpha:
    case TweenKind::Float:
      return std::fabs(record.toFloat - record.fromFloat);
    default:
      return 0.0f;
  }
}

void TurnSpeedIntoDuration(TweenRecord& record) {
  const float speed = record.duration;
  // Until now duration held the speed: 10 units at a speed of 4 become 2.5 seconds. A speed or
  // distance of 0 gives 0 seconds, and the tween finishes in the step that starts it.
  const float seconds = speed > 0.0f ? TravelOf(record) / speed : 0.0f;
  record.duration = std::isfinite(seconds) ? seconds : 0.0f;
}

// The share of the punch applied at progress p: a swing that dies away to
// exactly nothing at both ends.
float PunchShare(float p, float vibrato) {
  // Progress past either end, which an overshooting ease can give, counts as that end.
  if (p <= 0.0f || p >= 1.0f) return 0.0f;
  constexpr float kPi = 3.14159265358979f;
  // With vibrato 2 the share is 0.75 at a quarter of the way and -0.25 at three quarters: one
  // swing each way, the second smaller.
  return std::sin(vibrato * kPi * p) * (1.0f - p);
}

// The shake's offset at eased progress p: vibrato (in fromFloat) swings per second.
Vector3 ShakeOffset(const TweenRecord& record, float p) {
  constexpr int kMinSwings = 2;
  // A vibrato of 10 over 0.5 seconds gives 5 swings; 1 over 0.5 seconds rounds to 1 and is raised
  // to 2.
  const int swings = std::max(kMinSwings, static_cast<int>(std::lround(record.fromFloat * record.duration)));
  return ShakeCurve::OffsetAt(p, record.toVector, swings, record.randomness, record.fadeOut, record.shakeMode,
                              record.seed);
}

// A look-at's forward kept to the turns its axis constraint allows.
Vector3 Constrained(Vector3 forward, AxisConstraint axis) {
  // Removing a component leaves a direction in the plane across that axis, so the turn is about
  // the axis. Z passes through unchanged because Start works it out separately.
  switch (axis) {
    case AxisConstraint::X:
      forward.x = 0.0f;
      break;
    case AxisConstraint::Y:
      forward.y = 0.0f;
      break;
    case AxisConstraint::None:
    case AxisConstraint::Z:
      break;
  }
  return forward;
}

}  // namespace

TweenManager::TweenManager() = default;
// Defined where TweenRecord is complete, which destroying the arrays in m_chunks needs.
TweenManager::~TweenManager() = default;

// The high bits choose the chunk and the low bits the slot: with 64 records to a chunk, index 70
// is slot 6 of chunk 1. The index is not checked. Growing m_chunks moves the pointers, not the
// records, so a reference stays usable while tweens are made.
TweenRecord& TweenManager::RecordAt(std::uint32_t index) const {
  return m_chunks[index >> kChunkBits][index & (kChunkSize - 1)];
}

TweenRecord* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
  // Handles may come with any index, so it is checked before the chunk is touched. The generation
  // then tells this tween from a later one in the same slot.
  if (index >= m_recordCount) return nullptr;
  TweenRecord& record = RecordAt(index);
  return record.alive && record.generation == generation ? &record : nullptr;
}

Tween TweenManager::MakeHandle(std::uint32_t index) const {
  return Tween(m_driver, index, RecordAt(index).generation);
}

std::uint32_t TweenManager::Acquire(const Object* target, float duration) {
  // Also covers the time before the driver's Awake has set the engine.
  if (m_closed || m_engine == nullptr) return kNoRecord;
  if (target != nullptr && target->IsDestroyed()) {
    Note("Tween: not made, its target is destroyed");
    return kNoRecord;
  }
  // Reclaims dead slots before growing, but not during a pass or a user call, when code further up
  // the stack may still hold one of those records.
  if (m_free.empty() && m_deadInActive > 0 && !m_advancing && m_callDepth == 0) Compact();
  std::uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    // True each time the chunks are exactly full, including at the very first record.
    if ((m_recordCount & (kChunkSize - 1)) == 0) m_chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    index = m_recordCount++;
  }
  TweenRecord& record = RecordAt(index);
  record.Reset();
  record.alive = true;
  record.duration = SanitizeSeconds(duration);
  // A tween made in frame 10 first moves in frame 11, even if a later pass of frame 10 is still to
  // come.
  record.firstFrame = m_engine->FrameCount() + 1;
  record.target = Handle<Object>(target);
  // Kept apart from the handle so that a destroyed target can be told from none at all.
  record.hasTarget = target != nullptr;
  record.ease = m_settings.defaultEase;
  record.ignoreTimeScale = m_settings.defaultIgnoreTimeScale;
  record.updateType = m_settings.defaultUpdateType;
  // Has to follow updateType exactly, since Advance skips a pass whose count is 0.
  ++m_passCounts[static_cast<std::size_t>(record.updateType)];
  record.loopType = m_settings.defaultLoopType;
  m_active.push_back(index);
  ++m_aliveCount;
  return index;
}

// --- Advancing ---

void TweenManager::Start(TweenRecord& record, Object* target) {
  // Set before any getter runs, so a Goto from inside the getter does not start the tween twice
  // and settings that are fixed at the start are refused there.
  record.started = true;
  switch (record.kind) {
    case TweenKind::Position:
      if (Node* node = NodeOf(target)) {
        record.fromVector = record.space == TweenSpace::World ? node->Position() : node->LocalPosition();
      }
      break;
    case TweenKind::Path:
      break;
    case TweenKind::LookAt:
      if (Node* node = NodeOf(target)) {
        record.fromRotation = node->Rotation();
        // Worked out once: a node that moves during the tween keeps turning towards this rotation.
        const Vector3 forward = Constrained(record.toVector - node->Position(), record.axis);
        // A point straight to the right, (1, 0), gives atan2(-1, 0), or -90 degrees, which turns
        // +y onto +x. A point with no offset in the plane keeps the present rotation.
        if (record.axis == AxisConstraint::Z) {
          // Turned in the XY plane only: up (+y) towards the point.
          record.toRotation =
              forward.x != 0.0f || forward.y != 0.0f
                  ? Quaternion::Euler(0.0f, 0.0f, std::atan2(-forward.x, forward.y) * kRadiansToDegrees)
                  : record.fromRotation;
          break;
        }
        record.toRotation =
            forward.SqrMagnitude() > 0.0f ? LookRotation(forward, record.up) : record.fromRotation;
      }
      break;
    case TweenKind::Scale:
    case TweenKind::PunchScale:
    case TweenKind::ShakeScale:
      if (Node* node = NodeOf(target)) record.fromVector = node->LocalScale();
      break;
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition:
      if (Node* node = NodeOf(target)) record.fromVector = node->LocalPosition();
      break;
    case TweenKind::ShakeRotation:
      if (Node* node = NodeOf(target)) record.fromRotation = node->LocalRotation();
      break;
    case TweenKind::Vector2:
    case TweenKind::PunchVector2:
    case TweenKind::ShakeVector2: {
      // Marks user code as running, so that records are not compacted under it. The getter may
      // also kill this tween, which is why callers of Start look the tween up again.
      UserCall call(*this);
      const Vector2 value = record.getVector2();
      record.fromVector = {value.x, value.y, 0.0f};
      break;
    }
    case TweenKind::Vector3: {
      UserCall call(*this);
      record.fromVector = record.getVector3();
      break;
    }
    case TweenKind::Sequence:
      break;
    case TweenKind::Rotate:
      if (Node* node = NodeOf(target)) record.fromRotation = node->Rotation();
      break;
    case TweenKind::RotateEuler:
      if (Node* node = NodeOf(target)) record.fromVector = node->EulerAngles();
      break;
    case TweenKind::SpriteColor:
      if (SpriteRenderer* renderer = RendererOf(target)) record.fromColor = renderer->GetColor();
      break;
    case TweenKind::SpriteAlpha:
      if (SpriteRenderer* renderer = RendererOf(target)) record.fromFloat = renderer->GetColor().a;
      break;
    case TweenKind::Float: {
      UserCall call(*this);
      record.fromFloat = record.getFloat();
      break;
    }
    case TweenKind::Color: {
      UserCall call(*this);
      record.fromColor = record.getColor();
      break;
    }
    case TweenKind::BlendableColor:
      // fromColor was read when the tween was made. Only the running total of what has been added
      // starts here, at nothing.
      record.appliedColor = Color::Clear();
      break;
  }
  // First the end value is settled, then the distance to it is measured for the duration.
  Orient(record);
  if (record.speedBased) TurnSpeedIntoDuration(record);
}

// eased is the position between start and end value after easing. For kinds that add up it can be
// above 1, counting whole loops as well.
void TweenManager::Apply(TweenRecord& record, float eased, Object* target) {
  switch (record.kind) {
    case TweenKind::Position:
    case TweenKind::Path: {
      Node* node = NodeOf(target);
      if (node == nullptr) return;
      const Vector3 value = record.kind == TweenKind::Path ? record.path.PointAt(eased)
                                                           : Interpolate(record.fromVector, record.toVector, eased);
      if (record.space == TweenSpace::World) {
        node->SetPosition(value);
      } else {
        node->SetLocalPosition(value);
      }
      if (record.kind == TweenKind::Path && record.lookAhead > 0.0f) FaceAhead(record, eased, value, *node);
      return;
    }
    case TweenKind::RotateEuler:
      if (Node* node = NodeOf(target)) node->SetEulerAngles(Interpolate(record.fromVector, record.toVector, eased));
      return;
    case TweenKind::Rotate:
    case TweenKind::LookAt:
      if (Node* node = NodeOf(target)) {
        // Both ends use the stored rotations themselves, so no rounding from Slerp remains when
        // the tween stops.
        node->SetRotation(eased == 1.0f   ? record.toRotation
                          : eased == 0.0f ? record.fromRotation
                                          : Quaternion::Slerp(record.fromRotation, record.toRotation, eased));
      }
      return;
    case TweenKind::Scale:
      if (Node* node = NodeOf(target)) node->SetLocalScale(Interpolate(record.fromVector, record.toVector, eased));
      return;
    case TweenKind::PunchPosition:
    case TweenKind::PunchScale:
      if (Node* node = NodeOf(target)) {
        // Measured from the value read at the start, not from the last step, so the swings do not
        // add up and the node returns to that value.
        const Vector3 value = record.fromVector + record.toVector * PunchShare(eased, record.toFloat);
        if (record.kind == TweenKind::PunchScale) {
          node->SetLocalScale(value);
        } else {
          node->SetLocalPosition(value);
        }
      }
      return;
    case TweenKind::ShakePosition:
      if (Node* node = NodeOf(target)) node->SetLocalPosition(record.fromVector + ShakeOffset(record, eased));
      return;
    case TweenKind::ShakeScale:
      if (Node* node = NodeOf(target)) node->SetLocalScale(record.fromVector + ShakeOffset(record, eased));
      return;
    case TweenKind::ShakeRotation:
      if (Node* node = NodeOf(target)) {
        const Vector3 offset = ShakeOffset(record, eased);
        // With no offset the starting rotation is set as it was read, without the rounding of a
        // multiplication.
        node->SetLocalRotation(offset == Vector3::Zero() ? record.fromRotation
                                                         : record.fromRotation * Quaternion::Euler(offset));
      }
      return;
    case TweenKind::Vector2: {
      UserCall call(*this);
      const Vector3 value = Interpolate(record.fromVector, record.toVector, eased);
      record.setVector2({value.x, value.y});
      return;
    }
    case TweenKind::Vector3: {
      UserCall call(*this);
      record.setVector3(Interpolate(record.fromVector, record.toVector, eased));
      return;
    }
    case TweenKind::PunchVector2:
    case TweenKind::ShakeVector2: {
      UserCall call(*this);
      const Vector3 value = record.fromVector + (record.kind == TweenKind::PunchVector2
                                                     ? record.toVector * PunchShare(eased, record.toFloat)
                                                     : ShakeOffset(record, eased));
      record.setVector2({value.x, value.y});
      return;
    }
    case TweenKind::Sequence:
      return;
    case TweenKind::SpriteColor:
      if (SpriteRenderer* renderer = RendererOf(target)) {
        renderer->SetColor(Interpolate(record.fromColor, record.toColor, eased));
      }
      return;
    case TweenKind::SpriteAlpha:
      if (SpriteRenderer* renderer = RendererOf(target)) {
        // Read anew at each step, so changes others make to red, green and blue are kept.
        Color color = renderer->GetColor();
        color.a = Interpolate(record.fromFloat, record.toFloat, eased);
        renderer->SetColor(color);
      }
      return;
    case TweenKind::Float: {
      UserCall call(*this);
      record.setFloat(Interpolate(record.fromFloat, record.toFloat, eased));
      return;
    }
    case TweenKind::Color: {
      UserCall call(*this);
      record.setColor(Interpolate(record.fromColor, record.toColor, eased));
      return;
    }
    case TweenKind::BlendableColor: {
      UserCall call(*this);
      // Only the difference to the last step is added to the colour found. For a total change of
      // 0.4, eased 0.25 adds 0.1; at 0.5 the change is 0.2, of which 0.1 is already in, so another
      // 0.1 is added. Other tweens on the same colour keep their share.
      const Color change = (record.toColor - record.fromColor) * eased;
      const Color current = record.getColor();
      const Color applied = record.appliedColor;
      record.appliedColor = change;
      record.setColor(current + (change - applied));
      return;
    }
  }
}

void TweenManager::ApplyFinal(std::uint32_t index, Object* target, double passes) {
  TweenRecord& record = RecordAt(index);
  const bool endless = record.loops < 0;
  if (record.kind == TweenKind::Sequence) {
    // The end of the last loop, or of the one being played when endless.
    const double duration = record.duration;
    // playedTo is below 0 after a Restart, which counts as nothing played.
    const double played = std::max(record.playedTo, 0.0);
    // An endless sequence of length 2 played to 5 ends at (floor(2.5) + 1) * 2 = 6; with three
    // loops the end is 2 * 3 = 6. Length 0 is taken first, so nothing is divided by it.
    const double end = duration <= 0.0 ? 0.0
                       : endless      ? (std::floor(played / duration) + 1.0) * duration
                                      : duration * record.loops;
    record.elapsed = end;
    if (!endless) record.completedLoops = record.loops;
    PlaySequence(index, end, true, passes);
    return;
  }
  if (!endless) record.completedLoops = record.loops;
  // Shifts kinds that add up by whole changes: with passes at 2 and NetPlays giving 1, an end of 1
  // becomes 3, which is the start plus three changes.
  const double carried = IsLinearKind(record.kind) ? passes * NetPlays(record) : 0.0;
  if (Accumulates(record)) {
    // The end of the last loop, or of the one being played when endless.
    const int loops = endless ? record.completedLoops + 1 : record.loops;
    // Three incremental loops from 0 to 10 are applied as 3 and end at 30.
    Apply(record, static_cast<float>(loops + carried), target);
    return;
  }
  // An even number of yoyo loops finishes on the way back, at the start value. The end is given as
  // 0 or 1 without asking the ease, so it is exact.
  const bool backwards = !endless && record.loopType == LoopType::Yoyo && record.loops % 2 == 0;
  Apply(record, static_cast<float>((backwards ? 0.0 : 1.0) + carried), target);
}

// Applies the value for record.elapsed and returns whether the tween is over. It does not end the
// tween; the caller does that with Finish.
bool TweenManager::ApplyElapsed(std::uint32_t index, Object* target, double passes) {
  TweenRecord& record = RecordAt(index);
  const double duration = record.duration;
  // A length of 0 is finished even with endless loops, which also keeps it out of the division
  // below.
  const bool finished = duration <= 0.0 || (record.loops >= 0 && record.elapsed >= duration * record.loops);
  if (finished) {
    ApplyFinal(index, target, passes);
    return true;
  }
  // With a length of 2 and 6.5 seconds played this is 3.25: three loops done and a quarter of the
  // fourth. For Yoyo loop 3 is odd, so the ease is asked for 0.75.
  const double loops = record.elapsed / duration;
  const double loop = std::floor(loops);
  constexpr int kMaxLoops = std::numeric_limits<int>::max();
  // Held at the largest int, as converting a bigger double would be undefined; a short endless
  // tween can get there after a far Goto.
  record.completedLoops = loop < kMaxLoops ? static_cast<int>(loop) : kMaxLoops;
  if (record.kind == TweenKind::Sequence) {
    PlaySequence(index, record.elapsed, true, passes);
    return false;
  }
  const float t = static_cast<float>(loops - loop);
  const bool backwards = record.loopType == LoopType::Yoyo && (static_cast<std::int64_t>(loop) & 1) != 0;
  // Time is mirrored before easing, so the way back retraces the same curve.
  const float eased = EaseValue(record.ease, backwards ? 1.0f - t : t);
  const double carried = IsLinearKind(record.kind) ? passes * NetPlays(record) : 0.0;
  // In loop 2 with eased at 0.5, an incremental tween is applied at 2.5 changes from its start.
  Apply(record, static_cast<float>((Accumulates(record) ? loop + eased : eased) + carried), target);
  return false;
}

void TweenManager::Goto(std::uint32_t index, std::uint32_t generation, double seconds) {
  TweenRecord* record = Find(index, generation);
  if (record == nullptr) return;
  bool lost = false;
  Object* target = ResolveTarget(*record, lost);
  // Without its target there is nothing to apply; the next pass that meets the tween drops it.
  if (lost) return;
  if (!record->started) {
    // The delay is skipped, and the start value is read now so that there is something to count
    // from.
    record->delayLeft = 0.0f;
    Start(*record, target);
    if (Find(index, generation) == nullptr) return;
  }
  // Negative, infinite and NaN times count as 0, the start.
  record->elapsed = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
  const bool finished = ApplyElapsed(index, target);
  // Applying the value may have run a setter that killed the tween, so it is looked up once more.
  // OnUpdate is not called for a jump.
  if (finished && Find(index, generation) != nullptr) Finish(index, true);
}

void TweenManager::Step(std::uint32_t index, double delta, Object* target) {
  TweenRecord& record = RecordAt(index);
  const std::uint32_t generation = record.generation;
  // The record keeps its place in memory, so the reference can still be read after user code; the
  // generation shows whether it is still the same tween.
  const auto alive = [&] { return record.alive && record.generation == generation; };
  // Written as a negation so that NaN becomes 0 too.
  if (!(delta > 0.0)) delta = 0.0;
  if (!record.started) {
    const double left = static_cast<double>(record.delayLeft) - delta;
    if (left > 0.0) {
      record.delayLeft = static_cast<float>(left);
      return;
    }
    record.delayLeft = 0.0f;
    // What is left of the step after the delay is played at once: 0.3 of delay and a step of 0.5
    // leave -0.2, so 0.2 is played.
    delta = -left;
    Start(record, target);
    if (!alive()) return;
  }
  record.elapsed += delta;
  const bool finished = ApplyElapsed(index, target);
  if (!alive()) return;
  if (record.hasOnUpdate) {
    // Moved out while it runs, so that it may replace itself or kill the tween.
    TweenCallback callback = std::move(record.onUpdate);
    record.onUpdate = nullptr;
    const std::uint32_t version = record.onUpdateVersion;
    {
      UserCall call(*this);
      callback();
    }
    if (!alive()) return;
    // Put back only if OnUpdate was not called meanwhile, even to clear it.
    if (record.onUpdateVersion == version) record.onUpdate = std::move(callback);
  }
  // Comes after the update callback, so that callback still sees a living tween at its final
  // value.
  if (finished) Finish(index, true);
}

void TweenManager::Finish(std::uint32_t index, bool complete) {
  TweenRecord& record = RecordAt(index);
  if (!record.alive) return;
  // Marked dead before any callback runs, so handles used inside one already answer dead and a
  // second Finish returns at once.
  record.alive = false;
  // Old handles stop matching from here on. 0 is skipped on wrapping round, as it is the
  // generation of a default-constructed handle.
  if (++record.generation == 0) record.generation = 1;
  --m_aliveCount;
  --m_passCounts[static_cast<std::size_t>(record.updateType)];
  // The slot stays in m_active and is not reused until Compact frees it, so loops over the list
  // are undisturbed.
  ++m_deadInActive;
  // The tweens of a sequence die with it, where they are.
  for (const detail::SequenceItem& item : record.items) {
    // They end without completing, so their callbacks do not run. A nested sequence ends its own
    // tweens in the same way.
    if (item.index != kNoRecord && Find(item.index, item.generation) != nullptr) Finish(item.index, false);
  }
  // Moved to locals so that they outlive the clearing of the record below.
  TweenCallback end = complete ? std::move(record.onEnd) : nullptr;
  TweenCallback done = complete ? std::move(record.onComplete) : nullptr;
  // A getter, setter or callback of this tween may be the code that killed it.
  if (m_callDepth == 0) record.ReleaseCallables();
  UserCall call(*this);
  // The end action runs before the completion callback; both run only on completion.
  if (end) end();
  if (done) done();
}

void TweenManager::SetEndAction(const Tween& tween, TweenCallback action) {
  // Kept apart from onComplete, so a later OnComplete call does not replace it.
  if (TweenRecord* record = tween.Record()) record->onEnd = std::move(action);
}

void TweenManager::Kill(std::uint32_t index, std::uint32_t generation, bool complete) {
  TweenRecord* record = Find(index, generation);
  if (record == nullptr) return;
  bool lost = false;
  Object* target = ResolveTarget(*record, lost);
  // A tween whose target is gone cannot be completed: it ends without its callbacks.
  if (complete && !lost) {
    // The start value has to be read first, as a relative or from tween has no final value without
    // it.
    if (!record->started) {
      Start(*record, target);
      if (Find(index, generation) == nullptr) return;
      // Resolved again because a getter run by Start may have destroyed the target.
      target = ResolveTarget(*record, lost);
    }
    ApplyFinal(index, target);
    if (Find(index, generation) == nullptr) return;
    Finish(index, true);
    return;
  }
  Finish(index, false);
}

void TweenManager::ManualUpdate(float scaledDelta, float unscaledDelta) {
  // The largest frame number passes every firstFrame test, so a tween made in this same frame
  // moves at once.
  Advance(scaledDelta, unscaledDelta, std::numeric_limits<std::uint64_t>::max(), UpdateType::Manual);
}

// Moves the tween from one pass count to the other; writing updateType alone would let Advance
// skip a pass that has work.
void TweenManager::SetUpdateType(TweenRecord& record, UpdateType type) {
  --m_passCounts[static_cast<std::size_t>(record.updateType)];
  record.updateType = type;
  ++m_passCounts[static_cast<std::size_t>(type)];
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta, std::uint64_t frame, UpdateType pass) {
  // A setter or callback may ask for an update during a pass; that inner call does nothing.
  if (m_closed || m_advancing) return;
  // The normal pass always runs: it also drops the tweens whose target died.
  if (pass != UpdateType::Normal && m_passCounts[static_cast<std::size_t>(pass)] == 0) return;
  m_advancing = true;
  // Tweens made during the pass start next frame, so the count is fixed here.
  for (std::size_t i = 0, count = m_active.size(); i < count && !m_closed; ++i) {
    const std::uint32_t index = m_active[i];
    TweenRecord& record = RecordAt(index);
    if (!record.alive) continue;
    bool lost = false;
    Object* target = ResolveTarget(record, lost);
    // Tested before the sequence and pass checks, so a lost target is noticed whatever pass the
    // tween belongs to and even when it is paused or in a sequence.
    if (lost) {
      Note("Tween: dropped, its target was destroyed");
      Finish(index, false);
      continue;
    }
    // A sequence plays its own tweens.
    if (record.parent != kNoRecord || record.updateType != pass) continue;
    if (record.paused || frame < record.firstFrame) continue;
    const double delta = record.ignoreTimeScale ? unscaledDelta : scaledDelta;
    // The factors multiply: a delta of 0.02 with a tween scale of 2 and a manager scale of 0.5
    // stays 0.02.
    Step(index, delta * record.timeScale * m_timeScale, target);
  }
  m_advancing = false;
  // The pass may itself have been started from a callback, in which case the clean-up is left for
  // later.
  if (m_deadInActive > 0 && m_callDepth == 0) Compact();
}

// Runs only while no pass and no user code is running: a record freed here
// may be reused and reset at once.
void TweenManager::Compact() {
  // Living entries are moved forward within the same list and keep their order. The write position
  // never passes the read position, so no entry is lost.
  std::size_t kept = 0;
  for (const std::uint32_t index : m_active) {
    TweenRecord& record = RecordAt(index);
    if (record.alive) {
      m_active[kept++] = index;
    } else {
      // Also lets go of the callables Finish had to leave in place because user code was running.
      record.ReleaseCallables();
      m_free.push_back(index);
    }
  }
  m_active.resize(kept);
  m_deadInActive = 0;
}

}  // namespace coil
