/*
 * Carries out the calls made on a tween handle by looking its record up afresh each time, so a
 * handle whose tween has ended reads as dead instead of touching a reused record. The lookup goes
 * from the driver handle to its manager, then to the record by index and generation. Plain
 * settings are written to the record itself, while controls first pass a check that refuses tweens
 * placed in a sequence. Jumps, kills and changes of update pass are handed to the manager, which
 * applies values, runs callbacks and keeps its counts in step.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenParams.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace coil {

// Null when the handle leads to no driver, as for a default-constructed tween, so callers have to
// test the result.
TweenManager* Tween::Manager() const {
  TweenDriver* driver = m_driver.Get();
  return driver != nullptr ? &driver->Manager() : nullptr;
}

detail::TweenRecord* Tween::Record() const {
  TweenManager* manager = Manager();
  if (manager == nullptr) return nullptr;
  detail::TweenRecord* record = manager->Find(m_index, m_generation);
  // hasTarget tells a tween made without a target from one whose target has been destroyed. The
  // second counts as dead at once, though its record stays marked alive until a pass drops it.
  if (record == nullptr || (record->hasTarget && !record->target.IsAlive())) return nullptr;
  return record;
}

detail::TweenRecord* Tween::Controllable(const char* what) const {
  detail::TweenRecord* record = Record();
  // A dead tween gives null silently; one with a parent gives null with a warning. Manager() needs
  // no test below, as the record was just found through it.
  if (record == nullptr || record->parent == detail::kNoRecord) return record;
  Manager()->Warn(std::string("Tween.") + what + ": ignored, the tween is played by its sequence");
  return nullptr;
}

bool Tween::IsAlive() const { return Record() != nullptr; }

TweenState Tween::State() const {
  const detail::TweenRecord* record = Record();
  if (record == nullptr) return TweenState::Dead;
  if (record->paused) return TweenState::Paused;
  // A tween without a delay reads as Playing even before its first step, while IsStarted is still
  // false.
  return record->started || record->delayLeft <= 0.0f ? TweenState::Playing : TweenState::Delayed;
}

bool Tween::IsInSequence() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr && record->parent != detail::kNoRecord;
}

bool Tween::IsSequence() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr && record->kind == detail::TweenKind::Sequence;
}

bool Tween::IsPlaying() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr && !record->paused;
}

bool Tween::IsStarted() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr && record->started;
}

void Tween::Kill(bool complete) {
  // The name passed serves only the warning, so a refused Complete is reported as Complete.
  if (Controllable(complete ? "Complete" : "Kill") != nullptr) Manager()->Kill(m_index, m_generation, complete);
}

void Tween::Pause() {
  if (detail::TweenRecord* record = Controllable("Pause")) record->paused = true;
}

void Tween::Play() {
  if (detail::TweenRecord* record = Controllable("Play")) record->paused = false;
}

void Tween::Goto(float seconds) {
  if (Controllable("Goto") != nullptr) Manager()->Goto(m_index, m_generation, seconds);
}

void Tween::Rewind() {
  // Checked here so that a refusal is warned about once, under the name Rewind, and not by Goto
  // and Pause in turn.
  if (Controllable("Rewind") == nullptr) return;
  Goto(0.0f);
  Pause();
}

void Tween::Restart() {
  if (Controllable("Restart") == nullptr) return;
  Goto(0.0f);
  // Looked up again because Goto can end the tween: one of length 0 completes even at 0 seconds.
  detail::TweenRecord* record = Record();
  if (record == nullptr) return;
  // Played from before its start again, so that its callbacks at 0 are reached.
  if (record->kind == detail::TweenKind::Sequence) record->playedTo = -1.0;
  record->paused = false;
}

Tween& Tween::SetEase(Ease ease) {
  if (detail::TweenRecord* record = Record()) record->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  detail::TweenRecord* record = Record();
  if (record != nullptr && !record->started) {
    // Negative, infinite and NaN delays are all stored as 0.
    record->delayLeft = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  TweenManager* manager = Manager();
  // Without a manager the type does not matter, as the call finds no record to write it to.
  return SetLoops(loops, manager != nullptr ? manager->Settings().defaultLoopType : LoopType::Restart);
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // A placed tween's length is fixed on its sequence's time line.
  if (detail::TweenRecord* record = Controllable("SetLoops")) {
    // Stored so that -1 is the one endless value: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    record->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    record->loopType = type;
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (detail::TweenRecord* record = Record()) record->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
  // Goes through the manager, which counts the tweens of each update type and skips a pass whose
  // count is 0.
  if (detail::TweenRecord* record = Record()) Manager()->SetUpdateType(*record, type);
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  SetUpdate(type);
  return SetIgnoreTimeScale(ignoreTimeScale);
}

Tween& Tween::SetAxisConstraint(AxisConstraint axis) {
  detail::TweenRecord* record = Record();
  // Start uses the axis once to work out the end rotation, so a later change could have no effect.
  if (record != nullptr && !record->started) record->axis = axis;
  return *this;
}

Tween& Tween::SetPathMode(PathMode mode) {
  if (detail::TweenRecord* record = Record()) record->pathMode = mode;
  return *this;
}

Tween& Tween::SetAs(const TweenParams& params) {
  params.ApplyTo(*this);
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  // A scale of 0 freezes the tween without pausing it: IsPlaying stays true, and once started its
  // steps still apply the value and call OnUpdate.
  if (detail::TweenRecord* record = Record()) record->timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  detail::TweenRecord* record = Record();
  if (record != nullptr && !record->started) record->relative = relative;
  return *this;
}

Tween& Tween::From() {
  detail::TweenRecord* record = Record();
  // Only a flag: Start swaps the two values once it has read the current one.
  if (record != nullptr && !record->started) record->from = true;
  return *this;
}

Tween& Tween::SetLookAhead(float fraction, const Vector3& up) {
  detail::TweenRecord* record = Record();
  // Look-at tweens keep their own up in the same field, so the kind is checked before it is
  // overwritten.
  if (record == nullptr || record->kind != detail::TweenKind::Path) return *this;
  record->lookAhead = std::isfinite(fraction) && fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
  record->up = up;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  detail::TweenRecord* record = Record();
  if (record != nullptr && !record->started) record->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetId(std::string_view id) {
  if (detail::TweenRecord* record = Record()) record->id.assign(id);
  return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
  if (detail::TweenRecord* record = Record()) record->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
  if (detail::TweenRecord* record = Record()) {
    // Read before the callback is moved from. The version lets Step, which takes the callback out
    // while it runs, notice a replacement and not put the old one back.
    record->hasOnUpdate = static_cast<bool>(callback);
    ++record->onUpdateVersion;
    record->onUpdate = std::move(callback);
  }
  return *this;
}

float Tween::Duration() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr ? record->duration : 0.0f;
}

float Tween::Delay() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr ? record->delayLeft : 0.0f;
}

float Tween::Elapsed() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr ? static_cast<float>(record->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr ? record->completedLoops : 0;
}

int Tween::Loops() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr ? record->loops : 0;
}

float Tween::TimeScale() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr ? record->timeScale : 0.0f;
}

std::string Tween::Id() const {
  const detail::TweenRecord* record = Record();
  return record != nullptr ? record->id : std::string();
}

}  // namespace coil
