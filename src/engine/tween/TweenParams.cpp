/*
 * Keeps tween settings until they are handed to a tween through its own setters. Each setter
 * overwrites the value given before and checks nothing, so what the tween accepts is decided when
 * ApplyTo runs.
 */
#include "engine/tween/TweenParams.h"

#include <utility>

#include "engine/tween/Tween.h"

namespace coil {

TweenParams& TweenParams::SetEase(Ease ease) {
  m_ease = ease;
  return *this;
}

TweenParams& TweenParams::SetDelay(float seconds) {
  m_delay = seconds;
  return *this;
}

TweenParams& TweenParams::SetLoops(int loops, LoopType type) {
  m_loops = loops;
  m_loopType = type;
  return *this;
}

TweenParams& TweenParams::SetRelative(bool relative) {
  m_relative = relative;
  return *this;
}

TweenParams& TweenParams::SetSpeedBased(bool speedBased) {
  m_speedBased = speedBased;
  return *this;
}

TweenParams& TweenParams::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  m_updateType = type;
  m_ignoreTimeScale = ignoreTimeScale;
  return *this;
}

TweenParams& TweenParams::SetTimeScale(float scale) {
  m_timeScale = scale;
  return *this;
}

TweenParams& TweenParams::SetId(std::string_view id) {
  // Copied, because the view's text may be gone before ApplyTo runs.
  m_id = std::string(id);
  return *this;
}

TweenParams& TweenParams::OnComplete(TweenCallback callback) {
  m_onComplete = std::move(callback);
  return *this;
}

TweenParams& TweenParams::OnUpdate(TweenCallback callback) {
  m_onUpdate = std::move(callback);
  return *this;
}

TweenParams& TweenParams::Clear() {
  *this = TweenParams();
  return *this;
}

void TweenParams::ApplyTo(Tween& tween) const {
  // The tests ask whether a value was given, not what it is: a delay of 0 or a relative of false
  // is passed on too.
  if (m_ease) tween.SetEase(*m_ease);
  if (m_delay) tween.SetDelay(*m_delay);
  if (m_loops) tween.SetLoops(*m_loops, m_loopType);
  if (m_relative) tween.SetRelative(*m_relative);
  if (m_speedBased) tween.SetSpeedBased(*m_speedBased);
  if (m_updateType) tween.SetUpdate(*m_updateType, m_ignoreTimeScale);
  if (m_timeScale) tween.SetTimeScale(*m_timeScale);
  if (m_id) tween.SetId(*m_id);
  // Callbacks have no optional around them, so an empty one counts as not set and leaves the
  // tween's own in place.
  if (m_onComplete) tween.OnComplete(m_onComplete);
  if (m_onUpdate) tween.OnUpdate(m_onUpdate);
}

}  // namespace coil
