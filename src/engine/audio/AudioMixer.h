#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace coil {

// Decoded sound: interleaved signed 16-bit samples at the mixer's rate and
// channel count.
struct PcmBuffer {
  std::vector<std::int16_t> samples;
  int channels = 2;
  int rate = 44100;
  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  float Seconds() const { return rate > 0 ? static_cast<float>(static_cast<double>(Frames()) / rate) : 0.0f; }
};

// Names one playing sound of the mixer; stale once it ended or was stopped.
struct VoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  bool operator==(const VoiceId&) const = default;
};

// The sum of the playing voices, each scaled by its gain and by the master
// gain, clipped to 16 bits. Each voice reads its samples at its own pitch
// (a playback-rate factor): at 1 frame for frame, otherwise from a fractional
// position, interpolating linearly between neighbouring frames. The main thread starts, changes and stops voices;
// Mix runs on the audio thread (or on the main thread when the mix follows the
// game clock). Both take the mixer's lock. A voice that reaches its end on the
// audio thread is handed back through a locked list of ended voices, which
// the main thread drains before it answers whether a voice is active; only
// the main thread releases a voice's samples. A fixed number of voices, so
// mixing allocates nothing.
class AudioMixer {
public:
  static constexpr std::size_t kMaxVoices = 64;
  // The pitch range voices play at; pitches outside it are clamped to it.
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 3.0f;

  explicit AudioMixer(int channels = 2);

  int Channels() const { return m_channels; }

  // Main thread. A null id when every voice is taken (or the buffer is empty).
  VoiceId Start(std::shared_ptr<const PcmBuffer> pcm, float gain, bool loop, float pitch = 1.0f);
  void Stop(VoiceId id);
  void SetGain(VoiceId id, float gain);
  void SetPaused(VoiceId id, bool paused);
  void SetLoop(VoiceId id, bool loop);
  // Takes effect from the next mixed frame, keeping the voice's position.
  void SetPitch(VoiceId id, float pitch);
  // True while the voice has not ended or been stopped (paused voices too).
  bool IsActive(VoiceId id);
  void SetMasterGain(float gain);
  float MasterGain() const;
  std::size_t ActiveVoices();

  // Any thread: fills out (interleaved, Channels() per frame) with the mix
  // of the next out.size() / Channels() frames and advances every voice.
  void Mix(std::span<std::int16_t> out);

private:
  static constexpr std::size_t kBlockFrames = 512;

  struct Voice {
    std::shared_ptr<const PcmBuffer> owner;  // released on the main thread only
    const std::int16_t* samples = nullptr;   // what the mix reads
    std::size_t frames = 0;
    std::size_t position = 0;
    std::uint32_t phase = 0;  // the fraction of a frame beyond position, in 2^-32
    std::uint64_t step = 0;   // clip frames per mixed frame, 32.32 fixed point
    std::uint32_t generation = 0;
    float gain = 1.0f;
    bool loop = false;
    bool paused = false;
    bool playing = false;  // cleared by the mix at the end of a non-looping sound
  };

  Voice* Find(VoiceId id);
  void ReleaseEnded();
  void MixBlock(std::int16_t* out, std::size_t frames);
  // Adds the voice's next frames to sum: at pitch 1, and at any other pitch.
  void MixExact(Voice& voice, std::uint32_t index, float gain, float* sum, std::size_t frames);
  void MixPitched(Voice& voice, std::uint32_t index, float gain, float* sum, std::size_t frames);
  void EndOrWrap(Voice& voice, std::uint32_t index);

  const int m_channels;
  mutable std::mutex m_mutex;
  std::array<Voice, kMaxVoices> m_voices{};
  std::uint32_t m_nextGeneration = 1;
  float m_masterGain = 1.0f;
  // Voices that ended in the mix, for the main thread to release.
  std::vector<std::uint32_t> m_ended;
  std::vector<float> m_accumulator;
};

}  // namespace coil
