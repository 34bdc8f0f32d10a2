/*
 * Turns one component's state into mixer voices: m_voice for its own clip and a ring of slots for
 * one-shots. Setters store a value and pass it on to the voices it applies to; the mixer ignores
 * ids of ended voices, so the slots need no cleanup. Pausing leaves the voices in the mixer, and
 * m_startOnResume notes a clip set meanwhile that UnPause must start.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/EngineLog.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace coil {
namespace {

// The clip must not be null, as its name goes into the warning. A failed decode is logged and
// gives null, on which the callers start nothing.
std::shared_ptr<const PcmBuffer> Decoded(const std::shared_ptr<AudioClip>& clip) {
  std::string error;
  auto pcm = AudioDevice::Instance().Decode(clip, error);
  if (!pcm) EngineLog::Warning("AudioSource: the clip '" + clip->Name() + "' does not play: " + error);
  return pcm;
}

}  // namespace

float AudioSource::Gain(float scale) const { return m_mute ? 0.0f : m_volume * scale; }

void AudioSource::ApplyGains() {
  AudioMixer& mixer = AudioDevice::Instance().Mixer();
  mixer.SetGain(m_voice, Gain(1.0f));
  // Each one-shot keeps its scale so that its gain can be rebuilt: volume 0.5 and scale 1.5 give
  // 0.75, while 0.8 and 2 give 1.6, which the mixer clamps to 1.
  for (const OneShot& shot : m_oneShots) mixer.SetGain(shot.voice, Gain(shot.scale));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  StopClip();
  m_clip = std::move(clip);
  // Must follow StopClip, which clears the flag.
  m_startOnResume = m_paused && m_clip != nullptr;
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplyGains();
}

void AudioSource::SetLoop(bool loop) {
  m_loop = loop;
  AudioDevice::Instance().Mixer().SetLoop(m_voice, loop);
}

void AudioSource::SetMute(bool mute) {
  m_mute = mute;
  ApplyGains();
}

void AudioSource::SetPitch(float pitch) {
  if (std::isnan(pitch)) throw std::invalid_argument("AudioSource.pitch: NaN is not a pitch");
  m_pitch = std::clamp(pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch);
  AudioDevice::Instance().Mixer().SetPitch(m_voice, m_pitch);
}

void AudioSource::StartClip() {
  StopClip();
  if (!m_clip) return;
  auto pcm = Decoded(m_clip);
  if (pcm) m_voice = AudioDevice::Instance().Mixer().Start(std::move(pcm), Gain(1.0f), m_loop, m_pitch);
}

void AudioSource::StopClip() {
  AudioDevice::Instance().Mixer().Stop(m_voice);
  m_voice = {};
  m_startOnResume = false;
}

void AudioSource::Play() {
  if (m_paused) {
    // This may already start a clip set during the pause; the check below then keeps it from
    // starting twice.
    UnPause();
    // A clip that ended before the pause starts again.
    if (AudioDevice::Instance().Mixer().IsActive(m_voice)) return;
  }
  StartClip();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  auto pcm = Decoded(clip);
  if (!pcm) return;
  AudioMixer& mixer = AudioDevice::Instance().Mixer();
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  // Slots are taken in turn, 0 to 7 and then 0 again, so the ninth one-shot cuts off the first if
  // it still plays.
  OneShot& shot = m_oneShots[m_nextOneShot];
  m_nextOneShot = (m_nextOneShot + 1) % kMaxOneShots;
  mixer.Stop(shot.voice);
  shot.voice = mixer.Start(std::move(pcm), Gain(scale), false, m_pitch);
  shot.scale = scale;
  if (m_paused) mixer.SetPaused(shot.voice, true);
}

void AudioSource::Pause() {
  if (m_paused) return;
  m_paused = true;
  AudioMixer& mixer = AudioDevice::Instance().Mixer();
  mixer.SetPaused(m_voice, true);
  for (const OneShot& shot : m_oneShots) mixer.SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  if (!m_paused) return;
  m_paused = false;
  AudioMixer& mixer = AudioDevice::Instance().Mixer();
  for (const OneShot& shot : m_oneShots) mixer.SetPaused(shot.voice, false);
  if (m_startOnResume) {
    StartClip();
  } else {
    mixer.SetPaused(m_voice, false);
  }
}

void AudioSource::Stop() {
  StopClip();
  AudioMixer& mixer = AudioDevice::Instance().Mixer();
  for (OneShot& shot : m_oneShots) {
    mixer.Stop(shot.voice);
    shot.voice = {};
  }
  m_paused = false;
}

bool AudioSource::IsPlaying() const {
  // Paused voices still count as active in the mixer, so the flag is tested first.
  if (m_paused) return false;
  AudioMixer& mixer = AudioDevice::Instance().Mixer();
  if (mixer.IsActive(m_voice)) return true;
  return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                     [&](const OneShot& shot) { return mixer.IsActive(shot.voice); });
}

// The mixer shares ownership of the samples and would play on without the component.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace coil
