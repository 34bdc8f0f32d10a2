#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/audio/AudioMixer.h"

namespace coil {

class AudioClip;

// Plays clips on its node: one clip of its own (Play, with loop, pause and
// stop) and any number of overlapping one-shots (PlayOneShot). Volume and
// mute apply to all of them at once; the pitch applies to the clip at once
// and to each one-shot as it starts; the master volume (AudioListener)
// scales everything. State changes happen whether or not a device plays the
// sound. Main thread only.
class AudioSource : public Component {
public:
  static constexpr std::string_view kClassName = "AudioSource";
  // One-shots of one source playing at the same time; a further one ends the oldest.
  static constexpr std::size_t kMaxOneShots = 8;

  const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
  // Stops the source's own clip (not its one-shots).
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return m_volume; }
  // Clamped to 0 .. 1.
  void SetVolume(float volume);
  bool Loop() const { return m_loop; }
  void SetLoop(bool loop);
  bool Mute() const { return m_mute; }
  void SetMute(bool mute);
  // The playback rate: 2 plays an octave higher in half the time. Clamped to
  // AudioMixer::kMinPitch .. kMaxPitch; NaN throws std::invalid_argument.
  float Pitch() const { return m_pitch; }
  void SetPitch(float pitch);

  // Starts the clip from its beginning; on a paused source it resumes what
  // was paused instead, and starts a clip set while paused.
  void Play();
  // Plays the clip once at Volume() x volumeScale beside whatever plays, at
  // the pitch the source has now.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  void Pause();
  // Resumes a paused source (as Play does on one); nothing otherwise.
  void UnPause();
  // Stops the clip and every one-shot.
  void Stop();
  // True while the clip or a one-shot plays and the source is not paused.
  bool IsPlaying() const;
  bool IsPaused() const { return m_paused; }

protected:
  void OnDisable() override;
  void OnDestroy() override;

private:
  struct OneShot {
    VoiceId voice;
    float scale = 1.0f;
  };

  float Gain(float scale) const;
  void ApplyGains();
  void StartClip();
  void StopClip();

  std::shared_ptr<AudioClip> m_clip;
  float m_volume = 1.0f;
  float m_pitch = 1.0f;
  bool m_loop = false;
  bool m_mute = false;
  bool m_paused = false;
  // The clip must start when the source resumes (set or played while paused).
  bool m_startOnResume = false;
  VoiceId m_voice;
  std::array<OneShot, kMaxOneShots> m_oneShots{};
  std::size_t m_nextOneShot = 0;
};

}  // namespace coil
