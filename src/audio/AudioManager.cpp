/*
 * Plays music and effects by clip name through audio sources on a single node. Awake makes the
 * effect and background sources, and FreeSlot adds slot sources on demand. Most play requests work
 * out a volume and pass to DoPlay, which loads the clip and then fires a one-shot, starts a
 * cross-fade task or plays directly; PlayOneShot runs the DoOncePlay task instead. A slot is free
 * exactly when its source holds no clip, so whatever ends a slot's use must also clear the clip.
 */
#include "audio/AudioManager.h"

#include <random>

#include "audio/AudioComponents.h"
#include "engine/Engine.h"
#include "engine/Wait.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "res/Common.h"
#include "res/ResManager.h"

namespace coil::Halden {
namespace {

// Seeded once, on the first draw, and shared by all later ones.
std::mt19937& ClipRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

float AudioManager::soundVolumeFactor = 0.6f;
Handle<AudioManager> AudioManager::m_instance;

AudioManager* AudioManager::GetInstance() {
  // Must come before the lookup, which creates a missing component by its class name and so needs
  // that name registered.
  RegisterAudioComponents();
  auto* manager = dynamic_cast<AudioManager*>(Common::AddRUVGameObject(kNodeName, kClassName));
  m_instance = manager;
  return manager;
}

void AudioManager::Awake() {
  AudioListener::SetVolume(forceMute ? 0.0f : 1.0f);
  m_effectAS = AddSource(false);
  m_bgAS = AddSource(true);
  m_slotAS.clear();
  if (GetNode().GetComponent<AudioListener>() == nullptr) GetNode().AddComponent<AudioListener>();
}

void AudioManager::OnDestroy() {
  // The check keeps a dying manager from clearing the handle of a newer one.
  if (m_instance.Get() == this) m_instance.Reset();
}

AudioSource* AudioManager::AddSource(bool loop) {
  auto* source = GetNode().AddComponent<AudioSource>();
  if (source != nullptr) source->SetLoop(loop);
  return source;
}

void AudioManager::SetMusic(bool enable) {
  m_enableMusic = enable;
  if (AudioSource* background = m_bgAS.Get()) background->SetMute(!enable);
}

void AudioManager::SetMusicVolume(float volume) {
  m_musicVolume = volume;
  if (AudioSource* background = m_bgAS.Get()) background->SetVolume(m_bgVolume * volume);
}

bool AudioManager::GetMute() const { return AudioListener::Volume() == 0.0f; }

void AudioManager::SetMute(bool mute) { AudioListener::SetVolume(mute || forceMute ? 0.0f : 1.0f); }

std::string AudioManager::RandomAudioClip(const std::string& name, int count) {
  if (count < 2) return name;
  // Both ends are included: "hit1" with count 3 gives "hit1", "hit2" or "hit3". The empty-name
  // test below keeps size() - 1 from wrapping around.
  std::uniform_int_distribution<int> pick(1, count);
  const std::string stem = name.empty() ? name : name.substr(0, name.size() - 1);
  return stem + std::to_string(pick(ClipRandom()));
}

void AudioManager::Play(const std::string& name, float volume) {
  // At the default sound volume of 1 and factor of 0.6, a requested 0.5 plays at 0.3.
  if (m_enableSound) DoPlay(name, m_effectAS.Get(), true, EffectVolume(volume), 0.0f);
}

void AudioManager::Play(const std::string& name, int count, float volume) {
  Play(RandomAudioClip(name, count), volume);
}

void AudioManager::Play(const std::string& name, int count, AudioSource* source, float volume) {
  DoPlay(RandomAudioClip(name, count), source, true, EffectVolume(volume), 0.0f);
}

// Sources that were destroyed keep their entry, so the index of every other slot stays valid. The
// returned source is not reserved: until it is given a clip, the next call finds it free again.
AudioSource* AudioManager::FreeSlot() {
  for (const Handle<AudioSource>& slot : m_slotAS) {
    AudioSource* source = slot.Get();
    if (source != nullptr && source->Clip() == nullptr) return source;
  }
  AudioSource* source = AddSource(false);
  if (source != nullptr) m_slotAS.emplace_back(source);
  return source;
}

AudioSource* AudioManager::PlayInSlot(const std::string& name, bool isLoop, float volume) {
  if (!m_enableSound) return nullptr;
  AudioSource* source = FreeSlot();
  if (source == nullptr) return nullptr;
  source->SetLoop(isLoop);
  DoPlay(name, source, false, EffectVolume(volume), 0.0f);
  return source;
}

void AudioManager::PlayOneShot(const std::string& name, float volume) {
  if (!m_enableSound) return;
  if (AudioSource* source = FreeSlot()) StartTask(DoOncePlay(name, source, EffectVolume(volume)));
}

void AudioManager::PlayBackground(const std::string& name, float volume, float fadeLength) {
  // Kept apart from the music volume so that SetMusicVolume and RestoreBackgroundVolume can form
  // the product anew.
  m_bgVolume = volume;
  DoPlay(name, m_bgAS.Get(), false, m_musicVolume * volume, fadeLength);
}

void AudioManager::PauseBackground() {
  if (AudioSource* background = m_bgAS.Get()) background->Pause();
}

void AudioManager::ResumeBackground() {
  if (AudioSource* background = m_bgAS.Get()) background->UnPause();
}

void AudioManager::PauseAllSlot() {
  for (const Handle<AudioSource>& slot : m_slotAS) {
    if (AudioSource* source = slot.Get()) source->Pause();
  }
}

void AudioManager::ResumeAllSlot() {
  for (const Handle<AudioSource>& slot : m_slotAS) {
    AudioSource* source = slot.Get();
    if (source != nullptr && source->Clip() != nullptr && !source->IsPlaying()) source->Play();
  }
}

void AudioManager::PauseAll() {
  // The flag also stops DoPlay and a running cross-fade from starting a new clip. PauseBackground
  // and PauseAllSlot on their own do not set it.
  m_isPaused = true;
  PauseBackground();
  PauseAllSlot();
}

void AudioManager::ResumeAll() {
  m_isPaused = false;
  ResumeBackground();
  ResumeAllSlot();
}

void AudioManager::ModifyBackgroundVolume(float volume) {
  // Leaves m_bgVolume alone, which is what lets RestoreBackgroundVolume return to the earlier
  // level.
  if (AudioSource* background = m_bgAS.Get()) background->SetVolume(m_musicVolume * volume);
}

void AudioManager::RestoreBackgroundVolume() {
  if (AudioSource* background = m_bgAS.Get()) background->SetVolume(m_musicVolume * m_bgVolume);
}

void AudioManager::StopSoundEffect() {
  if (AudioSource* effect = m_effectAS.Get()) effect->Stop();
}

void AudioManager::StopBySlot(int slot) {
  if (AudioSource* source = SlotSource(slot)) {
    source->Stop();
    // Stopping alone would leave the slot taken, since FreeSlot looks only at the clip.
    source->SetClip(nullptr);
  }
}

void AudioManager::StopAllSlot() {
  for (std::size_t slot = 0; slot < m_slotAS.size(); ++slot) StopBySlot(static_cast<int>(slot));
}

void AudioManager::StopBackground() {
  if (AudioSource* background = m_bgAS.Get()) {
    background->Stop();
    background->SetClip(nullptr);
  }
}

void AudioManager::StopBackground(float fadeLength) {
  if (fadeLength <= 0.0f) {
    StopBackground();
    return;
  }
  // Two fades would both write the volume of the same source each frame, so the old one ends
  // first.
  StopTask(m_crossFade);
  m_crossFade = StartTask(CrossFadeSound({m_bgAS, nullptr, 0.0f, fadeLength}));
}

void AudioManager::StopAll() {
  StopBackground();
  StopAllSlot();
}

void AudioManager::MuteSound(Node* node) {
  if (node == nullptr) return;
  std::vector<AudioSource*> sources;
  node->GetComponentsInChildren(sources);
  for (AudioSource* source : sources) source->SetMute(true);
}

AudioSource* AudioManager::SlotSource(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= m_slotAS.size()) return nullptr;
  return m_slotAS[static_cast<std::size_t>(slot)].Get();
}

float AudioManager::GetSlotAudioLength(int slot) const {
  // Checked here as well because SlotSource returns null both for a bad index and for a destroyed
  // source, and only the first may give -1.
  if (slot < 0 || static_cast<std::size_t>(slot) >= m_slotAS.size()) return -1.0f;
  AudioSource* source = SlotSource(slot);
  if (source == nullptr || source->Clip() == nullptr) return 0.0f;
  return source->Clip()->Length();
}

std::shared_ptr<AudioClip> AudioManager::LoadClip(const std::string& name) const {
  ResManager* resources = ResManager::GetInstance();
  if (resources == nullptr) return nullptr;
  return resources->Load(ResType::Audio, name).As<AudioClip>();
}

void AudioManager::DoPlay(const std::string& name, AudioSource* source, bool isOneShot, float volume,
                          float fadeLength) {
  std::shared_ptr<AudioClip> clip;
  if (!name.empty()) clip = LoadClip(name);
  // Leaving before anything is changed means that a clip that fails to load does not interrupt the
  // music already playing.
  if (!clip || source == nullptr) return;
  if (isOneShot) {
    source->PlayOneShot(clip, volume);
  } else if (fadeLength > 0.0f) {
    // The same music keeps playing undisturbed.
    if (source->Clip() != nullptr && source->Clip()->Name() == clip->Name()) return;
    StopTask(m_crossFade);
    m_crossFade = StartTask(CrossFadeSound({source, clip, volume, fadeLength}));
  } else {
    source->SetClip(clip);
    source->SetVolume(volume);
    // While paused, the clip is set but not started; for a slot, ResumeAllSlot then finds it and
    // plays it.
    if (!m_isPaused) source->Play();
  }
}

// Half the time lowers the old clip to silence and half raises the new one. With a length of 2
// seconds and a starting volume of 0.8, the volume is 0.6 after 0.25 seconds, and the clips swap
// after about 1 second. A length of 0 skips both loops and so never divides by zero.
Task AudioManager::CrossFadeSound(CrossFadeSoundParam param) {
  const float half = param.fadeLength * 0.5f;
  AudioSource* source = param.source.Get();
  if (source == nullptr) co_return;
  const float startVolume = source->Volume();
  float t = half;
  while (t > 0.0f) {
    t -= GetEngine().DeltaTime();
    source->SetVolume(startVolume * t / half);
    co_await Wait::NextFrame();
    // The source may be destroyed while the task waits, so the pointer is fetched again after each
    // frame.
    if ((source = param.source.Get()) == nullptr) co_return;
  }
  // The last step seldom lands exactly on the end, so the final volume is set outright, here and
  // after the second loop.
  source->SetVolume(0.0f);
  source->SetClip(param.clip);
  if (!m_isPaused && param.clip) source->Play();
  t = 0.0f;
  while (t < half) {
    t += GetEngine().DeltaTime();
    source->SetVolume(param.volume * t / half);
    co_await Wait::NextFrame();
    if ((source = param.source.Get()) == nullptr) co_return;
  }
  source->SetVolume(param.volume);
}

// Takes the name by value because the task outlives the call that started it.
Task AudioManager::DoOncePlay(std::string name, Handle<AudioSource> source, float volume) {
  const std::shared_ptr<AudioClip> clip = LoadClip(name);
  double wait = 0.0;
  if (AudioSource* target = source.Get(); clip && target != nullptr) {
    // The one-shot receives the clip by itself; setting it here marks the slot as taken until the
    // wait is over.
    target->SetClip(clip);
    // The effect volume travels with the one-shot, so a level left by earlier use of the slot is
    // reset.
    target->SetVolume(1.0f);
    target->PlayOneShot(clip, volume);
    // After the play: an OGG clip knows its length once decoded.
    wait = clip->Length();
  }
  // When nothing could be played the wait is 0, and the slot is cleared all the same.
  co_await Wait::Seconds(wait);
  if (AudioSource* target = source.Get()) {
    target->Stop();
    target->SetClip(nullptr);
  }
}

}  // namespace coil::Halden
