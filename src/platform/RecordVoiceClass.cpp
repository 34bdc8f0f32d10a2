/*
 * Captures microphone samples into a ring buffer and saves part of it as a file. StartRecord opens
 * the device and waits for the first sample, SDL's thread calls OnCapture to fill the Capture
 * object, and StopRecord closes the device, copies the samples out and hands them to WavEncoder.
 * The two threads share only the Capture, guarded by its mutex. SDL holds a bare pointer to it, so
 * the device has to be closed before the Capture is replaced or freed.
 */
#include "platform/RecordVoiceClass.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "diag/Log.h"
#include "platform/WavEncoder.h"

namespace coil {
namespace {

constexpr std::string_view kLogModule = "RecordVoiceClass";
constexpr int kCaptureBufferFrames = 512;
constexpr auto kPollInterval = std::chrono::milliseconds(2);

}  // namespace

// The looping buffer that the capture thread fills, and how many samples it
// ever delivered (the position is that count modulo the buffer's size).
struct RecordVoiceClass::Capture {
  std::mutex mutex;
  std::vector<std::int16_t> buffer;
  std::uint64_t delivered = 0;
};

RecordVoiceClass::RecordVoiceClass() = default;

RecordVoiceClass::~RecordVoiceClass() { CloseDevice(); }

std::string RecordVoiceClass::RecordFilePath(const std::string& folder, int uid) {
  std::string name(RecordFileName);
  name.replace(name.find("{0}"), 3, std::to_string(uid));
  return (std::filesystem::path(folder) / name).string();
}

void RecordVoiceClass::OnCapture(void* context, std::uint8_t* stream, int length) {
  auto& capture = *static_cast<Capture*>(context);
  const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
  std::lock_guard lock(capture.mutex);
  const std::size_t size = capture.buffer.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::int16_t sample;
    std::memcpy(&sample, stream + i * sizeof sample, sizeof sample);
    // With a buffer of 8800 samples, sample 8799 goes into the last slot and sample 8800
    // overwrites slot 0.
    capture.buffer[(capture.delivered + i) % size] = sample;
  }
  capture.delivered += count;
}

// May be called in any state, since each step checks its own flag. m_capture is left alone so that
// StopRecord can still copy from it.
void RecordVoiceClass::CloseDevice() {
  if (m_device != 0) {
    // Waits for the capture thread: nothing writes into the buffer afterwards.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
  }
  if (m_audioInitialised) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_audioInitialised = false;
  }
}

bool RecordVoiceClass::StartRecord(int maxRecordTime) {
  CloseDevice();
  // At least one second keeps the buffer from being empty, which the modulo in OnCapture relies
  // on; 600 seconds make 5280000 samples.
  if (maxRecordTime < 1 || maxRecordTime > kMaxRecordSeconds) {
    Halden::Log::Error("StartRecord: maxRecordTime is 1 to " + std::to_string(kMaxRecordSeconds) + " seconds, got " +
                           std::to_string(maxRecordTime),
                       kLogModule);
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  m_audioInitialised = true;
  // SDL answers -1 when it cannot list the devices, so only a clear 0 gives up here.
  if (SDL_GetNumAudioDevices(1) == 0) {
    CloseDevice();
    return false;
  }
  m_capture = std::make_unique<Capture>();
  m_capture->buffer.assign(static_cast<std::size_t>(maxRecordTime) * kSampleRate * kChannels, 0);
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kCaptureBufferFrames;
  want.callback = &RecordVoiceClass::OnCapture;
  want.userdata = m_capture.get();
  SDL_AudioSpec have{};
  // The null name picks the default device, 1 asks for capture, and the final 0 allows no format
  // changes, so SDL converts to 16-bit mono at 8800 Hz whatever the hardware delivers.
  m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (m_device == 0) {
    Halden::Log::Waring(std::string("StartRecord: the microphone does not open: ") + SDL_GetError(), kLogModule);
    CloseDevice();
    return false;
  }
  m_redioclip = {"Microphone", kChannels, kSampleRate, {}};
  SDL_PauseAudioDevice(m_device, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFirstSampleWaitMs);
  while (true) {
    {
      // The lock is released before the sleep, or the capture thread could not deliver.
      std::lock_guard lock(m_capture->mutex);
      if (m_capture->delivered > 0) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollInterval);
  }
  Halden::Log::Waring("StartRecord: no sample came from the microphone", kLogModule);
  CloseDevice();
  return false;
}

std::size_t RecordVoiceClass::SamplePosition() const {
  if (m_device == 0) return 0;
  std::lock_guard lock(m_capture->mutex);
  // Wraps with the buffer: 12 seconds into a 10 second one, 105600 % 88000 gives 17600.
  return static_cast<std::size_t>(m_capture->delivered % m_capture->buffer.size());
}

float RecordVoiceClass::StopRecord(int uid, const std::string& recordLoclPath, bool isSave) {
  if (m_device == 0) return 0.0f;
  // Read before CloseDevice, because SamplePosition answers 0 once the device is closed.
  const std::size_t position = SamplePosition() / kChannels;
  CloseDevice();
  if (!isSave) {
    m_capture.reset();
    return 0.0f;
  }

  const std::size_t samples = position * kChannels;
  m_redioclip.samples.assign(m_capture->buffer.begin(),
                             m_capture->buffer.begin() + static_cast<std::ptrdiff_t>(samples));
  m_capture.reset();

  std::error_code error;
  // The samples are already in m_redioclip and the device is closed, so a throw here leaves the
  // recording in memory without a file.
  if (!std::filesystem::is_directory(recordLoclPath, error)) {
    throw std::runtime_error("RecordVoiceClass.StopRecord: the folder '" + recordLoclPath + "' does not exist");
  }
  const std::string path = RecordFilePath(recordLoclPath, uid);
  WavEncoder::Save(path, m_redioclip.samples, m_redioclip.channels, m_redioclip.frequency);
  return m_redioclip.Length();
}

void RecordVoiceClass::ClearClipCache(const std::string& recordLoclPath) {
  const std::filesystem::path folder(recordLoclPath);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  // A root such as / has no relative part, and normalising first catches /tmp/.. as well.
  if (folder.lexically_normal().relative_path().empty()) {
    Halden::Log::Error("ClearClipCache: refusing to delete the root folder '" + recordLoclPath + "'", kLogModule);
    return;
  }
  std::filesystem::remove_all(folder, error);
  if (error) {
    Halden::Log::Error("ClearClipCache: cannot delete '" + recordLoclPath + "': " + error.message(), kLogModule);
  }
}

}  // namespace coil
