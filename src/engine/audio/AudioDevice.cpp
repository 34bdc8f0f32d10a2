/*
 * Opens SDL's audio output and feeds it in one of two ways. Normally the music hook mixes straight
 * into the driver's buffer on the audio thread. With the "disk" driver the main thread mixes each
 * frame's time into a ring, and the hook only copies from it; m_queueMutex guards the ring and
 * m_queueChanged tells either side that it has changed. Decoded clips are cached here for the rate
 * the device opened with.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/EngineLog.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/ClipDecoder.h"

namespace coil {
namespace {

constexpr std::string_view kDiskDriver = "disk";
// Passed to SDL as a C string through data(), which works because it views a literal ending in a
// null character.
constexpr std::string_view kDummyDriver = "dummy";
// How long either side of the game-clock queue waits for the other before it
// gives up: the audio thread then plays silence (a main thread that long in
// one frame is stalled), the main thread drops the frame's sound (the driver
// stopped reading). Never endless.
constexpr auto kAudioThreadWait = std::chrono::seconds(10);
// Bounds each wait for room in the ring, and the wait for it to empty in Close.
constexpr auto kMainThreadWait = std::chrono::seconds(1);
// The main thread may run this far ahead of the driver.
constexpr double kQueueSeconds = 0.25;

}  // namespace

AudioDevice& AudioDevice::Instance() {
  static AudioDevice device;
  return device;
}

AudioDevice::AudioDevice() : m_mixer(std::make_unique<AudioMixer>(kChannels)) {}

AudioDevice::~AudioDevice() { Close(); }

// A step that fails undoes the ones before it, so that Open can try the dummy driver from a clean
// start.
bool AudioDevice::OpenDriver(const char* driver, std::string& error) {
  // Above the environment's SDL_AUDIODRIVER, which named a driver that failed.
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels != kChannels) {
    error = "the device refused 16-bit stereo";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may settle on another rate than kRate. That is accepted, and clips are decoded to
  // the rate kept here.
  m_rate = rate;
  return true;
}

bool AudioDevice::Open(const std::string& driver) {
  if (m_open) return true;
  const char* named = std::getenv("SDL_AUDIODRIVER");
  // Null leaves the choice to SDL, which reads the environment itself; an empty SDL_AUDIODRIVER
  // counts as unset.
  const char* chosen = (named == nullptr || *named == '\0') && !driver.empty() ? driver.c_str() : nullptr;
  const int previousRate = m_rate;
  std::string reason, ignored;
  if (!OpenDriver(chosen, reason) && !OpenDriver(kDummyDriver.data(), ignored)) {
    if (!m_failedLogged) EngineLog::Error("AudioDevice: no audio output, not even the dummy driver: " + reason);
    m_failedLogged = true;
    return false;
  }
  // Clips decoded for another rate would play at the wrong pitch.
  if (m_rate != previousRate) m_cache.clear();
  const char* current = SDL_GetCurrentAudioDriver();
  m_driver = current != nullptr ? current : "";
  m_followsGameClock = m_driver == kDiskDriver;
  if (m_followsGameClock) {
    std::lock_guard lock(m_queueMutex);
    // At 44100 Hz this is 11025 frames, or 22050 samples for two channels.
    m_ring.assign(static_cast<std::size_t>(kQueueSeconds * m_rate) * kChannels, 0);
    m_ringRead = m_ringCount = 0;
    m_closing = false;
    m_pendingFrames = 0.0;
    m_scratch.assign(static_cast<std::size_t>(kBufferFrames) * kChannels, 0);
  }
  m_open = true;
  // Comes last: from here on the audio thread may call back, and it reads the mode and the ring
  // set up above.
  Mix_HookMusic(&AudioDevice::Callback, this);
  return true;
}

void AudioDevice::Close() {
  if (!m_open) return;
  {
    // What the last frames mixed reaches the driver before it closes.
    std::unique_lock lock(m_queueMutex);
    if (m_followsGameClock) m_queueChanged.wait_for(lock, kMainThreadWait, [&] { return m_ringCount == 0; });
    m_closing = true;
  }
  // Wakes an audio thread still waiting for samples; otherwise closing the device could be held up
  // until that wait runs out.
  m_queueChanged.notify_all();
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_open = false;
  m_driver.clear();
  m_followsGameClock = false;
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
  auto& device = *static_cast<AudioDevice*>(self);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
  if (device.m_followsGameClock) {
    device.FillFromQueue(out, count);
  } else {
    device.m_mixer->Mix({out, count});
  }
}

void AudioDevice::FillFromQueue(std::int16_t* out, std::size_t count) {
  std::unique_lock lock(m_queueMutex);
  std::size_t done = 0;
  while (done < count) {
    if (m_ringCount == 0) {
      if (m_closing || !m_queueChanged.wait_for(lock, kAudioThreadWait, [&] { return m_ringCount > 0 || m_closing; }) ||
          m_ringCount == 0) {
        break;
      }
    }
    // The smallest of what is wanted, what is held and what lies before the ring's end. With 1024
    // wanted and held and the read position 100 short of the end, it copies 100, then 924.
    const std::size_t run = std::min({count - done, m_ringCount, m_ring.size() - m_ringRead});
    std::memcpy(out + done, m_ring.data() + m_ringRead, run * sizeof(std::int16_t));
    m_ringRead = (m_ringRead + run) % m_ring.size();
    m_ringCount -= run;
    done += run;
    m_queueChanged.notify_all();
  }
  // Whatever could not be filled becomes silence, as the driver plays the whole buffer.
  std::fill(out + done, out + count, std::int16_t{0});
}

void AudioDevice::AdvanceGameClock(double seconds) {
  // The negated test also turns away NaN.
  if (!m_open || !m_followsGameClock || !(seconds > 0.0)) return;
  m_pendingFrames += seconds * m_rate;
  auto frames = static_cast<std::size_t>(std::floor(m_pendingFrames));
  // Keeps the part frame for the next call, so rounding doesn't build up: 1/144 s at 44100 Hz is
  // 306.25 frames, of which 306 are mixed now and 0.25 is carried over.
  m_pendingFrames -= static_cast<double>(frames);
  while (frames > 0) {
    const std::size_t block = std::min<std::size_t>(frames, kBufferFrames);
    const std::size_t count = block * kChannels;
    // Mixed before the lock is taken, so the audio thread can go on draining the ring meanwhile.
    m_mixer->Mix({m_scratch.data(), count});
    frames -= block;
    std::unique_lock lock(m_queueMutex);
    if (!m_queueChanged.wait_for(lock, kMainThreadWait, [&] { return m_ring.size() - m_ringCount >= count; })) return;
    std::size_t write = (m_ringRead + m_ringCount) % m_ring.size();
    for (std::size_t i = 0; i < count; ++i) {
      m_ring[write] = m_scratch[i];
      write = write + 1 == m_ring.size() ? 0 : write + 1;
    }
    m_ringCount += count;
    m_queueChanged.notify_all();
  }
}

std::shared_ptr<const PcmBuffer> AudioDevice::Decode(const std::shared_ptr<AudioClip>& clip, std::string& error) {
  if (!clip) {
    error = "no clip";
    return nullptr;
  }
  if (auto found = m_cache.find(clip.get()); found != m_cache.end()) {
    // The key is a bare address, which a new clip may reuse after the old one is gone. The weak
    // pointer tells them apart; a stale entry is dropped and the clip decoded afresh.
    if (found->second.clip.lock() == clip) return found->second.pcm;
    m_cache.erase(found);
  }
  if (!Open()) {
    error = "no audio output";
    return nullptr;
  }
  std::shared_ptr<PcmBuffer> pcm = ClipDecoder::Decode(*clip, m_rate, kChannels, error);
  if (!pcm) return nullptr;
  if (clip->Length() <= 0.0f) clip->SetLength(pcm->Seconds());

  if (m_cache.size() >= m_pruneAt) {
    std::erase_if(m_cache, [](const auto& entry) { return entry.second.clip.expired(); });
    // Doubling keeps the sweeps rare: if 54 entries survive, the next sweep comes at 108.
    m_pruneAt = std::max<std::size_t>(64, m_cache.size() * 2);
  }
  m_cache[clip.get()] = {clip, pcm};
  return pcm;
}

}  // namespace coil
