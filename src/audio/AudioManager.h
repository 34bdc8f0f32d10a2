#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/CrossFadeSoundParam.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace coil {
class AudioClip;
class AudioSource;
class Node;
}  // namespace coil

namespace coil::Halden {

// Music and sound effects for the scripts, on the node "RUV/AudioManager":
// one looping background source for music (with cross-fades), one effect
// source for fire-and-forget effects and a growing list of slot sources
// that scripts can stop, pause or measure. Clips load by name through the
// resource manager. Effects play at SoundVolume x volume x soundVolumeFactor,
// music at MusicVolume x the volume of the last PlayBackground. Main thread only.
class AudioManager : public Component {
public:
  static constexpr std::string_view kClassName = "Halden.AudioManager";
  static constexpr std::string_view kNodeName = "AudioManager";

  // Global scale of every effect volume.
  static float soundVolumeFactor;
  // Keeps the master volume at 0 whatever Mute is set to.
  bool forceMute = false;

  // The manager on "RUV/AudioManager", made there when missing; null
  // (logged) without "RUV". Looks the node up on every call.
  static AudioManager* GetInstance();

  bool GetMusic() const { return m_enableMusic; }
  // Mutes the background source without stopping it, or unmutes it.
  void SetMusic(bool enable);
  float GetMusicVolume() const { return m_musicVolume; }
  // Applies to the music at once.
  void SetMusicVolume(float volume);
  bool GetSound() const { return m_enableSound; }
  // Later effect requests only.
  void SetSound(bool enable) { m_enableSound = enable; }
  float GetSoundVolume() const { return m_soundVolume; }
  // Later effect requests only.
  void SetSoundVolume(float volume) { m_soundVolume = volume; }
  // True when the master volume is 0.
  bool GetMute() const;
  void SetMute(bool mute);

  // One-shot on the effect source when Sound is on.
  void Play(const std::string& name, float volume);
  void Play2(const std::string& name, float volume) { Play(name, volume); }
  // Play of RandomAudioClip(name, count).
  void Play(const std::string& name, int count, float volume);
  // One-shot of RandomAudioClip(name, count) on the given source at the
  // effect volume, whether Sound is on or not.
  void Play(const std::string& name, int count, AudioSource* source, float volume);
  // Plays on the first free slot (added when none is free) and returns its
  // source; null when Sound is off.
  AudioSource* PlayInSlot(const std::string& name, bool isLoop, float volume);
  // Plays once on the first free slot and frees the slot when the clip's
  // length has passed.
  void PlayOneShot(const std::string& name, float volume);
  // Music at MusicVolume x volume, cross-fading when fadeLength > 0.
  void PlayBackground(const std::string& name, float volume, float fadeLength);

  void PauseBackground();
  void ResumeBackground();
  void PauseAllSlot();
  // Plays every slot that holds a clip and is not playing.
  void ResumeAllSlot();
  void PauseAll();
  void ResumeAll();
  // Music at MusicVolume x volume until RestoreBackgroundVolume.
  void ModifyBackgroundVolume(float volume);
  void RestoreBackgroundVolume();

  void StopSoundEffect();
  // Stops the slot and frees it; out-of-range slots are ignored.
  void StopBySlot(int slot);
  void StopAllSlot();
  void StopBackground();
  // Fades the music out over fadeLength seconds (at once when <= 0).
  void StopBackground(float fadeLength);
  void StopAll();
  // Mutes every audio source on the node and its active descendants.
  void MuteSound(Node* node);
  // -1 for a slot out of range, 0 for a free slot, else its clip's length in seconds.
  float GetSlotAudioLength(int slot) const;

  // name with its last character replaced by a whole number drawn from
  // 1 .. count; name itself when count < 2.
  static std::string RandomAudioClip(const std::string& name, int count);

  std::size_t SlotCount() const { return m_slotAS.size(); }
  // Null for a slot out of range or a destroyed source.
  AudioSource* SlotSource(int slot) const;
  AudioSource* BackgroundSource() const { return m_bgAS.Get(); }
  AudioSource* EffectSource() const { return m_effectAS.Get(); }
  bool IsPaused() const { return m_isPaused; }

  // The tasks, exposed for tests: DoPlay completes in the call that starts it.
  void DoPlay(const std::string& name, AudioSource* source, bool isOneShot, float volume, float fadeLength);
  Task CrossFadeSound(CrossFadeSoundParam param);
  Task DoOncePlay(std::string name, Handle<AudioSource> source, float volume);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  float EffectVolume(float volume) const { return m_soundVolume * volume * soundVolumeFactor; }
  std::shared_ptr<AudioClip> LoadClip(const std::string& name) const;
  AudioSource* FreeSlot();
  AudioSource* AddSource(bool loop);

  bool m_enableMusic = true;
  bool m_enableSound = true;
  bool m_isPaused = false;
  float m_musicVolume = 1.0f;
  float m_soundVolume = 1.0f;
  float m_bgVolume = 1.0f;
  Handle<AudioSource> m_bgAS;
  Handle<AudioSource> m_effectAS;
  std::vector<Handle<AudioSource>> m_slotAS;
  TaskHandle m_crossFade;
  static Handle<AudioManager> m_instance;
};

}  // namespace coil::Halden
