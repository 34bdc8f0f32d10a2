#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace coil {

class AudioClip;

// The process's audio output over SDL2_mixer: the device, the mixer behind
// it (which SDL2_mixer calls as its music hook) and the decoded clips
// (ClipDecoder). Opened on first use (or by the host at
// start-up); when no device opens, SDL's dummy driver takes its place and
// every sound plays silently, its state kept as with a device.
//
// The mix normally runs on the audio thread. With SDL's "disk" driver it
// follows the game clock instead: each rendered frame mixes its own frame
// time of sound (AdvanceGameClock) into a queue that the driver drains, so
// that the file it writes lines up sample for sample with game time.
class AudioDevice {
public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 512;

  static AudioDevice& Instance();

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  // Idempotent. False (logged once) when not even the dummy driver opens.
  // driver, when given, is used unless the environment's SDL_AUDIODRIVER
  // names one (a headless run asks for "dummy").
  bool Open(const std::string& driver = {});
  bool IsOpen() const { return m_open; }
  // Stops the device thread and releases SDL audio; a later Open reopens.
  void Close();
  // The SDL driver in use ("pulseaudio", "dummy", "disk"), empty when closed.
  const std::string& DriverName() const { return m_driver; }
  int Rate() const { return m_rate; }

  AudioMixer& Mixer() { return *m_mixer; }

  // The clip's samples at the mixer's format, decoded once per clip; null
  // (with the reason in error) for a clip that does not decode. Sets the
  // clip's length when its reader could not tell it (OGG).
  std::shared_ptr<const PcmBuffer> Decode(const std::shared_ptr<AudioClip>& clip, std::string& error);

  bool FollowsGameClock() const { return m_followsGameClock; }
  // Main thread, once per rendered frame: mixes that much game time when the
  // mix follows the game clock; nothing otherwise.
  void AdvanceGameClock(double seconds);

private:
  AudioDevice();
  // Opens 16-bit stereo output on the driver (null: SDL's choice).
  bool OpenDriver(const char* driver, std::string& error);
  static void Callback(void* self, std::uint8_t* stream, int length);
  void FillFromQueue(std::int16_t* out, std::size_t count);

  struct CacheEntry {
    std::weak_ptr<AudioClip> clip;
    std::shared_ptr<const PcmBuffer> pcm;
  };

  std::unique_ptr<AudioMixer> m_mixer;
  bool m_open = false;
  bool m_failedLogged = false;
  std::string m_driver;
  int m_rate = kRate;
  std::unordered_map<const AudioClip*, CacheEntry> m_cache;
  std::size_t m_pruneAt = 64;

  // The game-clock mix: a ring of samples written by the main thread and
  // read by the audio thread.
  bool m_followsGameClock = false;
  std::mutex m_queueMutex;
  std::condition_variable m_queueChanged;
  std::vector<std::int16_t> m_ring;
  std::size_t m_ringRead = 0;
  std::size_t m_ringCount = 0;
  bool m_closing = false;
  double m_pendingFrames = 0.0;
  std::vector<std::int16_t> m_scratch;
};

}  // namespace coil
