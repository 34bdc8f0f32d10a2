/*
 * Builds float tweens that read and write volume or pitch through the components' own getters and
 * setters, so the clamping there applies to each written value. Source tweens go through
 * SourceFloatTo and master volume tweens through MasterVolume; both return a null tween when there
 * is no manager. FadeOut adds an end action on top of VolumeTo.
 */
#include "engine/audio/AudioTweens.h"

#include <cmath>
#include <stdexcept>

#include "engine/Handle.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenManager.h"

namespace coil::AudioTweens {
namespace {

TweenManager* ManagerOf(const Component& component) { return TweenManager::Of(component.GetEngine()); }

Tween MasterVolume(TweenManager* manager, float to, float duration, const Object* target) {
  if (manager == nullptr) return {};
  return manager->FloatTo([] { return AudioListener::Volume(); }, [](float volume) { AudioListener::SetVolume(volume); },
                          to, duration, target);
}

// A tween of one of the source's floats through its getter and setter.
template <float (AudioSource::*Get)() const, void (AudioSource::*Set)(float)>
Tween SourceFloatTo(AudioSource& source, float to, float duration) {
  TweenManager* manager = ManagerOf(source);
  if (manager == nullptr) return {};
  // The callbacks may outlive the source, so they hold a handle and not the reference: once it is
  // gone, reading gives 0 and writing does nothing.
  const Handle<AudioSource> handle(&source);
  return manager->FloatTo(
      [handle] {
        const AudioSource* live = handle.Get();
        return live != nullptr ? (live->*Get)() : 0.0f;
      },
      [handle](float value) {
        if (AudioSource* live = handle.Get()) (live->*Set)(value);
      },
      to, duration, &source);
}

}  // namespace

Tween VolumeTo(AudioSource& source, float to, float duration) {
  return SourceFloatTo<&AudioSource::Volume, &AudioSource::SetVolume>(source, to, duration);
}

Tween PitchTo(AudioSource& source, float to, float duration) {
  // SetPitch rejects NaN too, but only when the tween writes a value; testing here reports it to
  // the caller.
  if (std::isnan(to)) throw std::invalid_argument("AudioTweens.PitchTo: NaN is not a pitch");
  return SourceFloatTo<&AudioSource::Pitch, &AudioSource::SetPitch>(source, to, duration);
}

Tween FadeOut(AudioSource& source, float duration, bool stop) {
  Tween tween = VolumeTo(source, 0.0f, duration);
  // A tween that is not null shows that the engine has a manager, so the pointer below is used
  // without a test.
  if (stop && tween) {
    TweenManager::Of(source.GetEngine())->SetEndAction(tween, [handle = Handle<AudioSource>(&source)] {
      if (AudioSource* live = handle.Get()) live->Stop();
    });
  }
  return tween;
}

Tween MasterVolumeTo(AudioListener& listener, float to, float duration) {
  return MasterVolume(ManagerOf(listener), to, duration, &listener);
}

Tween MasterVolumeTo(float to, float duration) { return MasterVolume(TweenManager::Current(), to, duration, nullptr); }

}  // namespace coil::AudioTweens
