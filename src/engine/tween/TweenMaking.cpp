// The TweenManager members that make tweens of every kind.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace coil {

using detail::kNoRecord;
using detail::TweenKind;
using detail::TweenRecord;

// Takes a record, sets its kind and end value and returns a handle, as the other makers do. The
// start value is read later, in Start, so a node moved in the meantime starts from where it then
// is.
Tween TweenManager::MoveTo(Node& node, const Vector3& to, float duration, TweenSpace space) {
  const std::uint32_t index = Acquire(&node, duration);
  // No record is given when the manager is closed or not yet awake, or when the target is
  // destroyed. The caller then gets a handle that names no tween.
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::Position;
  record.space = space;
  record.toVector = to;
  return MakeHandle(index);
}

Tween TweenManager::PathTo(Node& node, std::span<const Vector3> points, float duration, TweenSpace space,
                           PathType type, bool closed) {
  // Checked before Acquire, so a refused call leaves no record behind.
  if (points.empty()) {
    Error("TweenManager.PathTo: a path needs at least one point");
    return {};
  }
  const std::uint32_t index = Acquire(&node, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::Path;
  record.space = space;
  // The path is built here, from the points as they are now, so Start has nothing left to read for
  // it.
  record.path.Build(points, CatmullRomPath::kDefaultSamplesPerSegment, type, closed);
  return MakeHandle(index);
}

Tween TweenManager::LookAt(Node& node, const Vector3& worldPoint, float duration, const Vector3& up) {
  const std::uint32_t index = Acquire(&node, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::LookAt;
  // The point itself is kept. Start turns it into toRotation once, from the node's position at
  // that moment, so a node that moves later is not aimed again.
  record.toVector = worldPoint;
  record.up = up;
  return MakeHandle(index);
}

Tween TweenManager::ScaleTo(Node& node, const Vector3& to, float duration) {
  const std::uint32_t index = Acquire(&node, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::Scale;
  record.toVector = to;
  return MakeHandle(index);
}

Tween TweenManager::RotateTo(Node& node, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  const std::uint32_t index = Acquire(&node, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  // Fast turns between two rotations with Slerp, using toRotation; any other mode interpolates the
  // Euler angles in toVector. From 0 to 360 degrees about one axis the angles pass through 180
  // halfway, while as rotations both ends are the same.
  record.kind = mode == RotateMode::Fast ? TweenKind::Rotate : TweenKind::RotateEuler;
  record.toVector = eulerDegrees;
  record.toRotation = Quaternion::Euler(eulerDegrees);
  return MakeHandle(index);
}

Tween TweenManager::Punch(Node& node, const Vector3& punch, float duration, int vibrato, bool scale) {
  const std::uint32_t index = Acquire(&node, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = scale ? TweenKind::PunchScale : TweenKind::PunchPosition;
  record.toVector = punch;
  // toFloat holds the number of half swings, at least 1: with 0 the sine in PunchShare would stay
  // 0 and nothing would move.
  record.toFloat = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  return MakeHandle(index);
}

Tween TweenManager::PunchPosition(Node& node, const Vector3& punch, float duration, int vibrato) {
  return Punch(node, punch, duration, vibrato, false);
}

Tween TweenManager::PunchScale(Node& node, const Vector3& punch, float duration, int vibrato) {
  return Punch(node, punch, duration, vibrato, true);
}

Tween TweenManager::ColorTo(SpriteRenderer& renderer, const Color& to, float duration) {
  const std::uint32_t index = Acquire(&renderer, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::SpriteColor;
  record.toColor = to;
  return MakeHandle(index);
}

Tween TweenManager::FadeTo(SpriteRenderer& renderer, float alpha, float duration) {
  const std::uint32_t index = Acquire(&renderer, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  // Only alpha is animated. Apply reads the renderer's colour at every step and replaces its
  // alpha, so other code may change red, green and blue meanwhile.
  record.kind = TweenKind::SpriteAlpha;
  record.toFloat = alpha;
  return MakeHandle(index);
}

Tween TweenManager::FloatTo(FloatGetter getter, FloatSetter setter, float to, float duration, const Object* target) {
  // Both are called later without a test, so an empty one has to be refused here.
  if (!getter || !setter) {
    Error("TweenManager.FloatTo: a value tween needs a getter and a setter");
    return {};
  }
  // The target serves only as a lifetime: once it is destroyed the tween is dropped. With null the
  // tween runs until it completes or is killed.
  const std::uint32_t index = Acquire(target, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::Float;
  record.toFloat = to;
  record.getFloat = std::move(getter);
  record.setFloat = std::move(setter);
  return MakeHandle(index);
}

Tween TweenManager::ColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration,
                            const Object* target) {
  if (!getter || !setter) {
    Error("TweenManager.ColorTo: a colour tween needs a getter and a setter");
    return {};
  }
  const std::uint32_t index = Acquire(target, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::Color;
  record.toColor = to;
  record.getColor = std::move(getter);
  record.setColor = std::move(setter);
  return MakeHandle(index);
}

Tween TweenManager::BlendableColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration,
                                     const Object* target) {
  // Made as a plain colour tween for its checks and its record, then given its own kind before the
  // first step.
  Tween tween = ColorTo(std::move(getter), std::move(setter), to, duration, target);
  if (TweenRecord* record = tween.Record()) {
    record->kind = TweenKind::BlendableColor;
    // Read now rather than at the start, so tweens made together do not see
    // each other's first steps in their change.
    UserCall call(*this);
    // Fixes the change this tween will add, and Start leaves it alone. With a channel at 0.2, two
    // tweens made together to 0.6 and 0.4 add 0.4 and 0.2, so the channel ends at 0.8.
    record->fromColor = record->getColor();
  }
  return tween;
}

Tween TweenManager::Vector2To(Vector2Getter getter, Vector2Setter setter, const Vector2& to, float duration,
                             const Object* target) {
  if (!getter || !setter) {
    Error("TweenManager.Vector2To: a value tween needs a getter and a setter");
    return {};
  }
  const std::uint32_t index = Acquire(target, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::Vector2;
  // Stored with z at 0, so that the Vector3 arithmetic in Start and Apply serves both sizes.
  record.toVector = {to.x, to.y, 0.0f};
  record.getVector2 = std::move(getter);
  record.setVector2 = std::move(setter);
  return MakeHandle(index);
}

Tween TweenManager::Vector3To(Vector3Getter getter, Vector3Setter setter, const Vector3& to, float duration,
                             const Object* target) {
  if (!getter || !setter) {
    Error("TweenManager.Vector3To: a value tween needs a getter and a setter");
    return {};
  }
  const std::uint32_t index = Acquire(target, duration);
  if (index == kNoRecord) return {};
  TweenRecord& record = RecordAt(index);
  record.kind = TweenKind::Vector3;
  record.toVector = to;
  record.getVector3 = std::move(getter);
  record.setVector3 = std::move(setter);
  return MakeHandle(index);
}

// Shared by the node shakes, which differ only in kind. ShakeVector2 calls SetShake itself, on a
// record made by Vector2To.
Tween TweenManager::Shake(Node& node, float duration, const Vector3& strength, int vibrato, float randomness,
                          bool fadeOut, ShakeRandomness mode, std::uint32_t seed, TweenKind kind) {
  const std::uint32_t index = Acquire(&node, duration);
  if (index == kNoRecord) return {};
  SetShake(RecordAt(index), kind, strength, vibrato, randomness, fadeOut, mode, seed);
  return MakeHandle(index);
}

void TweenManager::SetShake(TweenRecord& record, TweenKind kind, const Vector3& strength, int vibrato,
                            float randomness, bool fadeOut, ShakeRandomness mode, std::uint32_t seed) {
  record.kind = kind;
  record.toVector = strength;
  // A shake keeps its start value in fromVector or fromRotation, which leaves fromFloat to carry
  // the swings per second. A negative number becomes 0, and ShakeOffset then raises the total to
  // its minimum.
  record.fromFloat = static_cast<float>(std::max(vibrato, 0));
  // NaN and infinity count as 0 and do not reach the offset calculation.
  record.randomness = std::isfinite(randomness) ? randomness : 0.0f;
  record.fadeOut = fadeOut;
  record.shakeMode = mode;
  // A seed of 0 asks for one from the manager's counter, so that shakes made one after another get
  // different seeds; any other seed is kept as given. A counter that wraps round to 0 moves on to
  // 1, as 0 has this special meaning.
  if (seed == 0) {
    seed = m_nextSeed++;
    if (m_nextSeed == 0) m_nextSeed = 1;
  }
  record.seed = seed;
}

Tween TweenManager::PunchVector2(Vector2Getter getter, Vector2Setter setter, const Vector2& punch, float duration,
                                 int vibrato, const Object* target) {
  Tween tween = Vector2To(std::move(getter), std::move(setter), punch, duration, target);
  if (TweenRecord* record = tween.Record()) {
    // Vector2To has already put the punch in toVector. With the new kind Start still reads the
    // getter, but Orient skips the record, so the punch stays an offset and relative or from have
    // no effect.
    record->kind = TweenKind::PunchVector2;
    record->toFloat = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  }
  return tween;
}

Tween TweenManager::ShakeVector2(Vector2Getter getter, Vector2Setter setter, float duration, const Vector2& strength,
                                 int vibrato, float randomness, bool fadeOut, ShakeRandomness mode,
                                 std::uint32_t seed, const Object* target) {
  Tween tween = Vector2To(std::move(getter), std::move(setter), strength, duration, target);
  if (TweenRecord* record = tween.Record()) {
    // Replaces the kind and toVector set by Vector2To and adds the shake's settings; getter,
    // setter and target stay.
    SetShake(*record, TweenKind::ShakeVector2, {strength.x, strength.y, 0.0f}, vibrato, randomness, fadeOut, mode,
             seed);
  }
  return tween;
}

// The offset is added to the local position the node has when the tween starts.
Tween TweenManager::ShakePosition(Node& node, float duration, const Vector3& strength, int vibrato, float randomness,
                                  bool fadeOut, ShakeRandomness mode, std::uint32_t seed) {
  return Shake(node, duration, strength, vibrato, randomness, fadeOut, mode, seed, TweenKind::ShakePosition);
}

// strength is in degrees about each axis, since Apply passes the offset to Quaternion::Euler and
// multiplies it onto the local rotation read at the start.
Tween TweenManager::ShakeRotation(Node& node, float duration, const Vector3& strength, int vibrato, float randomness,
                                  bool fadeOut, ShakeRandomness mode, std::uint32_t seed) {
  return Shake(node, duration, strength, vibrato, randomness, fadeOut, mode, seed, TweenKind::ShakeRotation);
}

// The offset is added to the local scale read at the start, not multiplied with it.
Tween TweenManager::ShakeScale(Node& node, float duration, const Vector3& strength, int vibrato, float randomness,
                               bool fadeOut, ShakeRandomness mode, std::uint32_t seed) {
  return Shake(node, duration, strength, vibrato, randomness, fadeOut, mode, seed, TweenKind::ShakeScale);
}

Tween TweenManager::Sequence() {
  // A sequence has no target of its own and begins with length 0. If the length is still 0 at its
  // first step, that step also completes it.
  const std::uint32_t index = Acquire(nullptr, 0.0f);
  if (index == kNoRecord) return {};
  RecordAt(index).kind = TweenKind::Sequence;
  return MakeHandle(index);
}

}  // namespace coil
