#include "engine/audio/AudioTweens.h"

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

}  // namespace

Tween VolumeTo(AudioSource& source, float to, float duration) {
  TweenManager* manager = ManagerOf(source);
  if (manager == nullptr) return {};
  const Handle<AudioSource> handle(&source);
  return manager->FloatTo(
      [handle] {
        const AudioSource* live = handle.Get();
        return live != nullptr ? live->Volume() : 0.0f;
      },
      [handle](float volume) {
        if (AudioSource* live = handle.Get()) live->SetVolume(volume);
      },
      to, duration, &source);
}

Tween FadeOut(AudioSource& source, float duration, bool stop) {
  Tween tween = VolumeTo(source, 0.0f, duration);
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
