#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace coil::test {

// A 16-bit PCM RIFF/WAVE file in memory.
inline std::string WaveBytes(const std::vector<std::int16_t>& samples, int rate, int channels) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  bytes += "RIFF";
  put(36 + dataSize, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * 2), 4);
  put(static_cast<std::uint32_t>(channels * 2), 2);
  put(16, 2);
  bytes += "data";
  put(dataSize, 4);
  for (const std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

// Constant-amplitude square wave, easy to recognise after mixing.
inline std::vector<std::int16_t> SquareWave(double seconds, int rate, int channels, std::int16_t amplitude,
                                            int period = 50) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> samples;
  samples.reserve(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const std::int16_t value =
        (i / static_cast<std::size_t>(period / 2)) % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

}  // namespace coil::test
