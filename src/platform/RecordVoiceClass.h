#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace coil {

// Records a short voice message from the default microphone (SDL audio
// capture: mono, 16-bit, 8800 Hz) into a looping buffer of maxRecordTime
// seconds, and saves it as a WAV file named "recordFile{uid}.mp3" (WAV data
// under the name peers expect) in a folder the scripts give. Whether
// recording is allowed is asked of the host separately. Main thread only;
// the capture thread writes into the buffer under its lock.
class RecordVoiceClass {
public:
  static constexpr std::string_view RecordFileName = "recordFile{0}.mp3";
  static constexpr int kSampleRate = 8800;
  static constexpr int kChannels = 1;
  // maxRecordTime is bounded: a script cannot make the buffer huge.
  static constexpr int kMaxRecordSeconds = 600;
  // How long StartRecord waits for the microphone's first sample.
  static constexpr int kFirstSampleWaitMs = 2000;

  // A recording: mono 16-bit samples with their rate.
  struct Clip {
    std::string name;
    int channels = kChannels;
    int frequency = kSampleRate;
    std::vector<std::int16_t> samples;
    float Length() const {
      return static_cast<float>(static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / frequency);
    }
  };

  RecordVoiceClass();
  ~RecordVoiceClass();
  RecordVoiceClass(const RecordVoiceClass&) = delete;
  RecordVoiceClass& operator=(const RecordVoiceClass&) = delete;

  // False when no microphone is listed or opens, when maxRecordTime lies
  // outside 1 .. kMaxRecordSeconds, or when no sample comes within
  // kFirstSampleWaitMs (the microphone is then closed again). A recording
  // under way is stopped first, without saving.
  bool StartRecord(int maxRecordTime);
  // Stops the recording; with isSave writes what was recorded up to the
  // buffer's current position to recordLoclPath/recordFile{uid}.mp3 and
  // returns its length in seconds. 0 without a recording or without isSave.
  // Throws std::runtime_error when the folder does not exist or the file
  // cannot be written.
  float StopRecord(int uid, const std::string& recordLoclPath, bool isSave);
  // Deletes the folder and everything in it; nothing when it does not exist.
  // A file system root is refused (logged).
  void ClearClipCache(const std::string& recordLoclPath);

  bool IsRecording() const { return m_device != 0; }
  // Where the microphone writes next in its looping buffer, in samples; 0
  // when not recording.
  std::size_t SamplePosition() const;
  // The recording buffer while recording; the trimmed recording after a saved stop.
  const Clip& RecordedClip() const { return m_redioclip; }
  static std::string RecordFilePath(const std::string& folder, int uid);

private:
  struct Capture;
  static void OnCapture(void* capture, std::uint8_t* stream, int length);
  void CloseDevice();

  Clip m_redioclip;
  std::uint32_t m_device = 0;
  std::unique_ptr<Capture> m_capture;
  bool m_audioInitialised = false;
};

}  // namespace coil
