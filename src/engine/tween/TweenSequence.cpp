#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/tween/Tweens.h"

namespace coil {
namespace {

// A tween that changes nothing: the sequence's clock and its callbacks.
Tween Marker() {
  return Tweens::FloatTo([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f);
}

float Length(const Tween& tween) {
  if (tween.Loops() < 0) throw std::invalid_argument("TweenSequence: an endless tween cannot be placed on a time line");
  return tween.Delay() + tween.Duration() * static_cast<float>(tween.Loops());
}

float Clamped(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

TweenSequence::TweenSequence() : m_clock(Marker()) {}

float TweenSequence::Elapsed() const {
  if (!m_clock.IsAlive()) return m_end;
  return m_clockEpoch + (m_clockDelay - m_clock.Delay());
}

void TweenSequence::MoveClock() {
  const float elapsed = Elapsed();
  m_clockEpoch = elapsed;
  m_clockDelay = std::max(0.0f, m_end - elapsed);
  m_clock.SetDelay(m_clockDelay);
}

void TweenSequence::Place(float at, Tween& tween) {
  if (!m_clock.IsAlive() || !tween.IsAlive()) return;
  const float length = Length(tween);
  tween.SetDelay(tween.Delay() + std::max(0.0f, at - Elapsed()));
  m_tweens.push_back(tween);
  m_lastStart = at;
  m_end = std::max(m_end, at + length);
  MoveClock();
}

TweenSequence& TweenSequence::Append(Tween tween) {
  Place(m_end, tween);
  return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
  Place(m_lastStart, tween);
  return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, Tween tween) {
  Place(Clamped(seconds), tween);
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  if (!m_clock.IsAlive()) return *this;
  m_end += Clamped(seconds);
  MoveClock();
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(TweenCallback callback) { return InsertCallback(m_end, std::move(callback)); }

TweenSequence& TweenSequence::InsertCallback(float seconds, TweenCallback callback) {
  if (!m_clock.IsAlive()) return *this;
  Tween marker = Marker();
  marker.OnComplete(std::move(callback));
  Place(Clamped(seconds), marker);
  return *this;
}

TweenSequence& TweenSequence::OnComplete(TweenCallback callback) {
  m_clock.OnComplete(std::move(callback));
  return *this;
}

void TweenSequence::Kill(bool complete) {
  // Copied: callbacks may add to the sequence.
  const std::vector<Tween> tweens = m_tweens;
  for (Tween tween : tweens) tween.Kill(complete);
  Tween clock = m_clock;
  clock.Kill(complete);
}

void TweenSequence::Pause() {
  for (Tween& tween : m_tweens) tween.Pause();
  m_clock.Pause();
}

void TweenSequence::Play() {
  for (Tween& tween : m_tweens) tween.Play();
  m_clock.Play();
}

}  // namespace coil
