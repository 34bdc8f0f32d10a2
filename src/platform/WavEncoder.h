#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace coil {

// Writes 16-bit PCM samples (interleaved by channel) as WAV data, through
// libsndfile: into memory, or into a file.
class WavEncoder {
public:
  // Most samples encoded at once (an hour of 48 kHz stereo is about 350 M).
  static constexpr std::size_t kMaxSamples = 64 * 1024 * 1024;
  static constexpr int kMaxChannels = 8;
  static constexpr int kMinFrequency = 1000;
  static constexpr int kMaxFrequency = 192000;

  // The bytes of a WAV file. Throws std::invalid_argument for channels or a
  // frequency outside their bounds, a sample count that is not a whole number
  // of frames, or too many samples.
  static std::vector<std::uint8_t> Encode(std::span<const std::int16_t> samples, int channels, int frequency);
  // The same into the file at `path`, replacing it; also throws
  // std::runtime_error when it cannot be written.
  static void Save(const std::string& path, std::span<const std::int16_t> samples, int channels, int frequency);
};

}  // namespace coil
