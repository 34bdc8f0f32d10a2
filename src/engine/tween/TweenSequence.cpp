/*
 * Forwards the building calls of a time line to the tween manager, and the general settings to the
 * Tween handle it wraps. Each placing call looks the manager up through that handle; without one
 * it does nothing and still returns the sequence for chaining. The items live in the manager's
 * record and not here, so copies of the handle build the same time line.
 */
#include "engine/tween/TweenSequence.h"

#include <utility>

#include "engine/tween/TweenManager.h"

namespace coil {

TweenSequence::TweenSequence() {
  if (TweenManager* manager = TweenManager::Current()) m_sequence = manager->Sequence();
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
  // The 0.0 only fills the argument: for Append, Prepend and Join, PlaceTween takes the position
  // from the record.
  if (TweenManager* manager = Manager()) manager->PlaceTween(m_sequence, TweenManager::Place::Append, 0.0, tween);
  return *this;
}

TweenSequence& TweenSequence::Prepend(const Tween& tween) {
  if (TweenManager* manager = Manager()) manager->PlaceTween(m_sequence, TweenManager::Place::Prepend, 0.0, tween);
  return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
  if (TweenManager* manager = Manager()) manager->PlaceTween(m_sequence, TweenManager::Place::Join, 0.0, tween);
  return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const Tween& tween) {
  // A negative or non-finite time is placed at 0.
  if (TweenManager* manager = Manager()) manager->PlaceTween(m_sequence, TweenManager::Place::Insert, seconds, tween);
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  // An interval is not an item. It only makes the time line longer, and the next Append starts at
  // the new end.
  if (TweenManager* manager = Manager()) manager->PlaceInterval(m_sequence, false, seconds);
  return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
  if (TweenManager* manager = Manager()) manager->PlaceInterval(m_sequence, true, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(TweenCallback callback) {
  if (TweenManager* manager = Manager()) {
    // A callback takes up no time: appended at 2.0 it leaves the duration at 2.0, so the next
    // Append starts there too.
    manager->PlaceCallback(m_sequence, TweenManager::Place::Append, 0.0, std::move(callback));
  }
  return *this;
}

TweenSequence& TweenSequence::PrependCallback(TweenCallback callback) {
  if (TweenManager* manager = Manager()) {
    manager->PlaceCallback(m_sequence, TweenManager::Place::Prepend, 0.0, std::move(callback));
  }
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, TweenCallback callback) {
  if (TweenManager* manager = Manager()) {
    manager->PlaceCallback(m_sequence, TweenManager::Place::Insert, seconds, std::move(callback));
  }
  return *this;
}

TweenSequence& TweenSequence::OnComplete(TweenCallback callback) {
  m_sequence.OnComplete(std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::OnUpdate(TweenCallback callback) {
  m_sequence.OnUpdate(std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::SetLoops(int loops, LoopType type) {
  m_sequence.SetLoops(loops, type);
  return *this;
}

TweenSequence& TweenSequence::SetDelay(float seconds) {
  m_sequence.SetDelay(seconds);
  return *this;
}

TweenSequence& TweenSequence::SetTimeScale(float scale) {
  m_sequence.SetTimeScale(scale);
  return *this;
}

TweenSequence& TweenSequence::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  m_sequence.SetUpdate(type, ignoreTimeScale);
  return *this;
}

TweenSequence& TweenSequence::SetId(std::string_view id) {
  m_sequence.SetId(id);
  return *this;
}

float TweenSequence::Duration() const { return m_sequence.Duration(); }

}  // namespace coil
