/*
 * Checks WavEncoder by reading its output back with libsndfile, an independent decoder, so that
 * header and samples are judged together. Encode returns the bytes in memory and Save writes a
 * file; both must give the same result. Unusable arguments must raise invalid_argument, and a file
 * that cannot be written runtime_error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/WavEncoder.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

using ::testing::HasSubstr;

// An empty result means that the file did not open, which the comparison with the samples then
// reports.
std::vector<std::int16_t> ReadBack(const std::filesystem::path& path, SF_INFO& info) {
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
  sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  return samples;
}

TEST(WavEncoderTest, BytesInMemoryAndTheSavedFileHoldTheSamplesExactly) {
  // Eight values in two channels make four frames. The limits -32768 and 32767 are included
  // because scaling or clipping on the way would change them.
  const std::vector<std::int16_t> samples = {-32768, -1, 0, 1, 32767, 1234, -4321, 7};
  const test::TempFolder temp;
  const auto bytes = WavEncoder::Encode(samples, 2, 22050);
  // The samples alone take 16 bytes, so anything above that leaves room for a header.
  ASSERT_GT(bytes.size(), samples.size() * 2);
  // The stream is a temporary, so the file is flushed and closed before the loop below reads it.
  std::ofstream(temp / "memory.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  WavEncoder::Save((temp / "file.wav").string(), samples, 2, 22050);
  for (const char* name : {"memory.wav", "file.wav"}) {
    SCOPED_TRACE(name);
    SF_INFO info{};
    EXPECT_EQ(ReadBack(temp / name, info), samples);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 22050);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  }
  EXPECT_EQ(test::TempFolder::Read(temp / "file.wav"), std::string(bytes.begin(), bytes.end()));
}

TEST(WavEncoderTest, RefusesWhatNoWavFileCanHold) {
  const std::vector<std::int16_t> three = {1, 2, 3};
  // Three samples in two channels leave half a frame. Three do not fill nine channels either, yet
  // that case must complain about the channel count, so the count is judged first; this also keeps
  // 0 from being used as a divisor. With one channel the samples fit, which leaves the frequency
  // as the sole reason.
  const struct {
    int channels;
    int frequency;
    const char* message;
  } cases[] = {
      {2, 8000, "are not whole frames of 2 channels"},
      {0, 8000, "0 channels"},
      {9, 8000, "9 channels"},
      {1, 999, "the frequency 999"},
      {1, 192001, "the frequency 192001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      WavEncoder::Encode(three, c.channels, c.frequency);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
  }
  // The arguments are valid, so this failure comes from the path.
  EXPECT_THROW(WavEncoder::Save("/nonexistent-folder/x.wav", three, 1, 8000), std::runtime_error);
}

}  // namespace
}  // namespace coil
