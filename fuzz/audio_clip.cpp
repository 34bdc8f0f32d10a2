// An audio clip's file decoded as the audio output decodes it: any bytes,
// converted to 44.1 kHz stereo, within the decoder's bounds.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/ClipDecoder.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const coil::AudioClip clip("fuzz", 0.0f, "", std::vector<std::uint8_t>(data, data + size));
  std::string error;
  const auto pcm = coil::ClipDecoder::Decode(clip, 44100, 2, error);
  COIL_FUZZ_CHECK(pcm != nullptr || !error.empty(), "a refused clip says why");
  if (pcm) {
    COIL_FUZZ_CHECK(pcm->channels == 2 && pcm->samples.size() % 2 == 0, "whole stereo frames");
    COIL_FUZZ_CHECK(pcm->Seconds() <= coil::ClipDecoder::kMaxSeconds + 1.0, "within the length bound");
  }
  return 0;
}
