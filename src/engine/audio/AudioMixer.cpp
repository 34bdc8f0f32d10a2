/*
 * Sums up to 64 voices into 16-bit output under one lock. Start claims a free slot and hands out
 * an id made of slot index and generation; the methods that take an id resolve it through Find, so
 * a stale id does nothing. Mix cuts a request into blocks, and MixBlock sends each playing voice
 * through MixExact or MixPitched into a shared float accumulator. A voice that runs out is only
 * marked and queued by EndOrWrap; ReleaseEnded frees its slot at the next voice call.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

// NaN and infinities become silence; std::clamp alone would let NaN through into the sum.
float Clamped(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f; }

// Positions below one frame and steps are fixed point with this many bits.
constexpr int kPhaseBits = 32;
constexpr std::uint64_t kUnitStep = std::uint64_t{1} << kPhaseBits;
constexpr float kPhaseScale = 1.0f / static_cast<float>(kUnitStep);
// Clips this long (27 hours at 44.1 kHz) would overflow the fixed-point position.
constexpr std::size_t kMaxFrames = std::size_t{1} << 31;

// The fixed-point step for a pitch; NaN plays at the clip's own rate.
std::uint64_t StepOf(float pitch) {
  if (std::isnan(pitch)) return kUnitStep;
  const float clamped = std::clamp(pitch, AudioMixer::kMinPitch, AudioMixer::kMaxPitch);
  // Pitch 1.5 becomes 1.5 x 2^32 = 6442450944, and pitch 1 gives exactly kUnitStep, which the
  // equality test in MixBlock relies on.
  return static_cast<std::uint64_t>(std::llround(static_cast<double>(clamped) * static_cast<double>(kUnitStep)));
}

}  // namespace

// At least one channel, since Mix divides by the count. Both vectors get their room here: a voice
// is queued at most once before ReleaseEnded empties the list, so push_back in the mix does not
// allocate.
AudioMixer::AudioMixer(int channels) : m_channels(std::max(channels, 1)) {
  m_ended.reserve(kMaxVoices);
  m_accumulator.resize(kBlockFrames * static_cast<std::size_t>(m_channels));
}

// Call with the lock held and after ReleaseEnded, or a voice that has ended still counts as live.
// The owner test is needed because a freed slot keeps its old generation.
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

VoiceId AudioMixer::Start(std::shared_ptr<const PcmBuffer> pcm, float gain, bool loop, float pitch) {
  // The mix steps through samples by the mixer's own channel count, so a buffer with another count
  // is refused. With zero frames a looping voice would divide by zero in EndOrWrap.
  if (!pcm || pcm->channels != m_channels || pcm->Frames() == 0 || pcm->Frames() > kMaxFrames) return {};
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  for (std::uint32_t index = 0; index < kMaxVoices; ++index) {
    Voice& voice = m_voices[index];
    if (voice.owner) continue;
    // Read through pcm before the move below empties it.
    voice.samples = pcm->samples.data();
    voice.frames = pcm->Frames();
    voice.owner = std::move(pcm);
    voice.position = 0;
    voice.phase = 0;
    voice.step = StepOf(pitch);
    voice.generation = m_nextGeneration++;
    // Generation 0 marks a null id, so the counter skips it on wrapping: after 4294967295 comes 1.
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

void AudioMixer::SetPitch(VoiceId id, float pitch) {
  std::lock_guard lock(m_mutex);
  ReleaseEnded();
  if (Voice* voice = Find(id)) {
    voice->step = StepOf(pitch);
    // Back at pitch 1 the voice reads whole frames again.
    if (voice->step == kUnitStep) voice->phase = 0;
  }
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
  // Held for the whole request, so a change from the main thread lands between two calls and not
  // inside one. A request of 1000 frames is mixed as blocks of 512 and 488.
  std::lock_guard lock(m_mutex);
  while (frames > 0) {
    const std::size_t block = std::min(frames, kBlockFrames);
    MixBlock(target, block);
    target += block * channels;
    frames -= block;
  }
  // Samples beyond the last whole frame, such as the ninth in a stereo span of nine, are silenced.
  std::fill(target, out.data() + out.size(), std::int16_t{0});
}

void AudioMixer::MixBlock(std::int16_t* out, std::size_t frames) {
  const std::size_t count = frames * static_cast<std::size_t>(m_channels);
  float* sum = m_accumulator.data();
  std::fill(sum, sum + count, 0.0f);
  for (std::uint32_t index = 0; index < kMaxVoices; ++index) {
    Voice& voice = m_voices[index];
    if (!voice.playing || voice.paused) continue;
    const float gain = voice.gain * m_masterGain;
    if (voice.step == kUnitStep) {
      MixExact(voice, index, gain, sum, frames);
    } else {
      MixPitched(voice, index, gain, sum, frames);
    }
  }
  // Clipping waits until all voices are summed: 30000 + 10000 - 10000 stays 30000, where clipping
  // after each voice would give 22767.
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = static_cast<std::int16_t>(std::clamp(std::lround(sum[i]), -32768L, 32767L));
  }
}

void AudioMixer::EndOrWrap(Voice& voice, std::uint32_t index) {
  if (voice.loop) {
    // A modulo, since one step at pitch 3 can pass a very short clip several times: a one-frame
    // clip at position 3 returns to 0. The phase is left alone, so the fraction carries over the
    // seam.
    voice.position %= voice.frames;
  } else {
    voice.playing = false;
    m_ended.push_back(index);
  }
}

void AudioMixer::MixExact(Voice& voice, std::uint32_t index, float gain, float* sum, std::size_t frames) {
  const std::size_t channels = static_cast<std::size_t>(m_channels);
  std::size_t done = 0;
  while (done < frames && voice.playing) {
    // Position is below frames here, so run is at least 1 and the loop moves on. A looping
    // 100-frame clip at position 90 fills 512 frames in runs of 10, five times 100, and 2.
    const std::size_t run = std::min(frames - done, voice.frames - voice.position);
    // A silent voice still advances below, so when it becomes audible it is where it would have
    // been.
    if (gain > 0.0f) {
      const std::int16_t* source = voice.samples + voice.position * channels;
      float* into = sum + done * channels;
      for (std::size_t i = 0; i < run * channels; ++i) into[i] += gain * static_cast<float>(source[i]);
    }
    done += run;
    voice.position += run;
    if (voice.position >= voice.frames) EndOrWrap(voice, index);
  }
}

// Each mixed frame lies between the clip's frames at position and position
// + 1, weighted by the phase. Frames before the clip's last one read their
// neighbour without a test; the last one reads the first again when the
// voice loops and silence when it does not.
void AudioMixer::MixPitched(Voice& voice, std::uint32_t index, float gain, float* sum, std::size_t frames) {
  const std::size_t channels = static_cast<std::size_t>(m_channels);
  const std::uint64_t step = voice.step;
  // With at most 2^31 frames this stays below 2^63, which leaves room for the steps added to the
  // cursor.
  const std::uint64_t last = static_cast<std::uint64_t>(voice.frames - 1) << kPhaseBits;
  std::size_t done = 0;
  while (done < frames && voice.playing) {
    std::uint64_t cursor = (static_cast<std::uint64_t>(voice.position) << kPhaseBits) | voice.phase;
    float* into = sum + done * channels;
    std::size_t run = 1;
    if (cursor < last) {
      // The division rounds up to count the reads that begin before the last frame. For 4 frames
      // at pitch 1.5 from 0, last is 3, so run is 2 (reads at 0 and 1.5) and the cursor lands on
      // 3.
      run = static_cast<std::size_t>(std::min<std::uint64_t>(frames - done, (last - cursor + step - 1) / step));
      if (gain > 0.0f) {
        for (std::size_t k = 0; k < run; ++k, cursor += step, into += channels) {
          const std::int16_t* here = voice.samples + (cursor >> kPhaseBits) * channels;
          // The cast keeps the low 32 bits, which are the fraction between the two frames.
          const float weight = static_cast<float>(static_cast<std::uint32_t>(cursor)) * kPhaseScale;
          for (std::size_t c = 0; c < channels; ++c) {
            const float a = static_cast<float>(here[c]);
            into[c] += gain * (a + (static_cast<float>(here[c + channels]) - a) * weight);
          }
        }
      } else {
        cursor += run * step;
      }
    } else {
      if (gain > 0.0f) {
        const std::int16_t* here = voice.samples + voice.position * channels;
        const float weight = static_cast<float>(voice.phase) * kPhaseScale;
        for (std::size_t c = 0; c < channels; ++c) {
          const float a = static_cast<float>(here[c]);
          const float b = voice.loop ? static_cast<float>(voice.samples[c]) : 0.0f;
          into[c] += gain * (a + (b - a) * weight);
        }
      }
      // In the same example the cursor goes from 3 to 4.5, and a looping voice wraps to position 0
      // with a phase of one half.
      cursor += step;
    }
    done += run;
    voice.position = static_cast<std::size_t>(cursor >> kPhaseBits);
    voice.phase = static_cast<std::uint32_t>(cursor);
    if (voice.position >= voice.frames) EndOrWrap(voice, index);
  }
}

}  // namespace coil
