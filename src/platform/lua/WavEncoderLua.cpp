#include "bind/Bind.h"
#include "platform/RecordVoiceClass.h"
#include "platform/WavEncoder.h"
#include "platform/lua/RecordVoiceClassLua.h"

namespace coil::Lua {

void BindWavEncoder(Script::Binder& b) {
  b.Class<WavEncoder>("WavEncoder", "Encodes 16-bit PCM samples as WAV data (write it with Std.File.WriteAllBytes).")
      .Static(
          "Encode",
          [](const std::vector<std::int16_t>& samples, int channels, int frequency) {
            return WavEncoder::Encode(samples, channels, frequency);
          },
          "WAV bytes of samples (-32768..32767, interleaved by channel), channels 1 to 8, frequency in Hz.",
          Script::Params{"samples", "channels", "frequency"})
      .Static(
          "EncodeRecording",
          [](const RecordVoiceClass& recorder) {
            const RecordVoiceClass::Clip& clip = recorder.RecordedClip();
            return WavEncoder::Encode(clip.samples, clip.channels, clip.frequency);
          },
          "WAV bytes of a recorder's last saved recording (empty WAV data before one).", Script::Params{"recorder"});
}

}  // namespace coil::Lua
