#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

float Clamped(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioMixer::AudioMixer(int channels) : m_channels(std::max(channels, 1)) {
  m_ended.reserve(kMaxVoices);
  m_accumulator.resize(kBlockFrames * static_cast<std::size_t>(m_channels));
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  if (id.IsNull() || id.index >= kMaxVoices) return nullptr;
  Voice& voice = m_voices[id.index];
  return voice.owner && voice.generation == id.generation ? &voice : nullptr;
}

// Under the lock, on the main thread: every change begins here, so that no
// ended index outlives the voice it names.
void AudioMixer::ReleaseEnded() {
  for (const std::uint32_t index : m_ended) {
    Voice& voice = m_voices[index];
    if (!voice.playing) {
      voice.owner.reset();
      voice.samples = nullptr;
    }
  }
  m_ended.clear();
}

VoiceId AudioMixer::Start(std::shared_ptr<const PcmBuffer> pcm, float gain, bool loop) {
  if (!pcm || pcm->channels != m_channels || pcm->Frames() == 0) return {};
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  for (std::uint32_t index = 0; index < kMaxVoices; ++index) {
    Voice& voice = m_voices[index];
    if (voice.owner) continue;
    voice.samples = pcm->samples.data();
    voice.frames = pcm->Frames();
    voice.owner = std::move(pcm);
    voice.position = 0;
    voice.generation = m_nextGeneration++;
    if (m_nextGeneration == 0) m_nextGeneration = 1;
    voice.gain = Clamped(gain);
    voice.loop = loop;
    voice.paused = false;
    voice.playing = true;
    return {index, voice.generation};
  }
  return {};
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  if (Voice* voice = Find(id)) {
    voice->playing = false;
    voice->owner.reset();
    voice->samples = nullptr;
  }
}

void AudioMixer::SetGain(VoiceId id, float gain) {
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  if (Voice* voice = Find(id)) voice->gain = Clamped(gain);
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  if (Voice* voice = Find(id)) voice->paused = paused;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  if (Voice* voice = Find(id)) voice->loop = loop;
}

bool AudioMixer::IsActive(VoiceId id) {
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  return Find(id) != nullptr;
}

void AudioMixer::SetMasterGain(float gain) {
  std::lock_guard lock(m_mutex);
  m_masterGain = Clamped(gain);
}

float AudioMixer::MasterGain() const {
  std::lock_guard lock(m_mutex);
  return m_masterGain;
}

std::size_t AudioMixer::ActiveVoices() {
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  return static_cast<std::size_t>(
      std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& voice) { return voice.owner != nullptr; }));
}

void AudioMixer::Mix(std::span<std::int16_t> out) {
  const std::size_t channels = static_cast<std::size_t>(m_channels);
  std::size_t frames = out.size() / channels;
  std::int16_t* target = out.data();
  std::lock_guard lock(m_mutex);
  while (frames > 0) {
    const std::size_t block = std::min(frames, kBlockFrames);
    MixBlock(target, block);
    target += block * channels;
    frames -= block;
  }
  std::fill(target, out.data() + out.size(), std::int16_t{0});
}

void AudioMixer::MixBlock(std::int16_t* out, std::size_t frames) {
  const std::size_t channels = static_cast<std::size_t>(m_channels);
  const std::size_t count = frames * channels;
  float* sum = m_accumulator.data();
  std::fill(sum, sum + count, 0.0f);
  for (std::uint32_t index = 0; index < kMaxVoices; ++index) {
    Voice& voice = m_voices[index];
    if (!voice.playing || voice.paused) continue;
    const float gain = voice.gain * m_masterGain;
    std::size_t done = 0;
    while (done < frames && voice.playing) {
      const std::size_t run = std::min(frames - done, voice.frames - voice.position);
      if (gain > 0.0f) {
        const std::int16_t* source = voice.samples + voice.position * channels;
        float* into = sum + done * channels;
        for (std::size_t i = 0; i < run * channels; ++i) into[i] += gain * static_cast<float>(source[i]);
      }
      done += run;
      voice.position += run;
      if (voice.position >= voice.frames) {
        if (voice.loop) {
          voice.position = 0;
        } else {
          voice.playing = false;
          m_ended.push_back(index);
        }
      }
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = static_cast<std::int16_t>(std::clamp(std::lround(sum[i]), -32768L, 32767L));
  }
}

}  // namespace coil
