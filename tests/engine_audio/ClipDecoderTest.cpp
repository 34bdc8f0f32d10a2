/*
 * Feeds ClipDecoder with generated waves and with input it cannot read, asking for 44100 Hz stereo
 * each time. Good input must come back with its length and level kept, bad input as a null buffer
 * with a reason in the error string.
 */
#include <gtest/gtest.h>

#include "engine/assets/AudioClip.h"
#include "engine/audio/ClipDecoder.h"
#include "support/WaveBytes.h"

namespace coil {
namespace {

AudioClip ClipOf(const std::string& bytes) {
  return AudioClip("clip", 0.0f, "", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST(ClipDecoderTest, ConvertsEveryRateAndLayoutToTheMixersWithoutLosingTheEnd) {
  struct Case {
    int rate, channels;
  } cases[] = {{8800, 1}, {22050, 1}, {44100, 2}, {48000, 2}, {11025, 2}};
  for (const Case& c : cases) {
    const double seconds = 0.3;
    const AudioClip clip = ClipOf(test::WaveBytes(test::SquareWave(seconds, c.rate, c.channels, 9000, 400), c.rate,
                                                  c.channels));
    std::string error;
    const auto pcm = ClipDecoder::Decode(clip, 44100, 2, error);
    ASSERT_NE(pcm, nullptr) << c.rate << ": " << error;
    EXPECT_EQ(pcm->channels, 2);
    // One millisecond is about 44 frames at 44100 Hz, so a tail lost in resampling beyond that
    // fails here.
    EXPECT_NEAR(pcm->Seconds(), seconds, 0.001) << c.rate << " Hz, " << c.channels << " channels";
    // The level survives the conversion: the first half-period holds +9000 on both sides.
    EXPECT_NEAR(pcm->samples[200], 9000, 300) << c.rate;
    // Samples 200 and 201 are the two sides of frame 100, some 2.3 ms in; the margin of 300 allows
    // for resampling ripple.
    EXPECT_NEAR(pcm->samples[201], 9000, 300) << c.rate;
  }
}

TEST(ClipDecoderTest, RefusesWhatDoesNotDecodeWithAReason) {
  const std::string notWave = "RIFF....WAVEjunk";
  // Broken wave data, bytes of no sound format, no data at all, and a path without a file.
  const AudioClip cases[] = {ClipOf(notWave), ClipOf("plain text"), AudioClip("none", 0.0f, "", {}),
                             AudioClip("gone", 0.0f, "no/such/file.ogg", {})};
  for (const AudioClip& clip : cases) {
    std::string error;
    EXPECT_EQ(ClipDecoder::Decode(clip, 44100, 2, error), nullptr) << clip.Name();
    EXPECT_FALSE(error.empty()) << clip.Name();
  }
}

}  // namespace
}  // namespace coil
