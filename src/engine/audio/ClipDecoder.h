#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace coil {

class AudioClip;

// Decodes a clip's file (its bytes, or the file at its path) with libsndfile
// - WAV in its PCM, float and ADPCM forms, OGG Vorbis, FLAC, MP3 - and
// converts it with SDL's audio stream to 16-bit samples at the given rate and
// channel count. Touches no audio device, so it never waits for the mix.
class ClipDecoder {
public:
  static constexpr std::size_t kMaxEncodedBytes = 32u << 20;
  static constexpr double kMaxSeconds = 600.0;

  // Null, with the reason in error, for a clip that does not decode.
  static std::shared_ptr<PcmBuffer> Decode(const AudioClip& clip, int rate, int channels, std::string& error);
};

}  // namespace coil
