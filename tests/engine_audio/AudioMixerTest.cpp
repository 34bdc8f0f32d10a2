#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace coil {
namespace {

std::shared_ptr<const PcmBuffer> Constant(std::size_t frames, std::int16_t value) {
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->samples.assign(frames * 2, value);
  return pcm;
}

std::vector<std::int16_t> Render(AudioMixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2, 123);
  mixer.Mix(out);
  return out;
}

TEST(AudioMixerTest, SumsVoicesScaledByTheirGainAndTheMasterAndClipsTo16Bits) {
  struct Case {
    std::int16_t a, b;
    float gainA, gainB, master;
    std::int16_t expected;
  } cases[] = {
      {1000, 2000, 1.0f, 1.0f, 1.0f, 3000},
      {1000, 2000, 0.5f, 0.25f, 1.0f, 1000},
      {1000, 2000, 1.0f, 1.0f, 0.5f, 1500},
      {30000, 30000, 1.0f, 1.0f, 1.0f, 32767},
      {-30000, -30000, 1.0f, 1.0f, 1.0f, -32768},
      {1000, 2000, 2.0f, -1.0f, 1.0f, 1000},  // gains clamp to 0 .. 1
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    mixer.SetMasterGain(c.master);
    mixer.Start(Constant(100, c.a), c.gainA, false);
    mixer.Start(Constant(100, c.b), c.gainB, false);
    const auto out = Render(mixer, 10);
    EXPECT_EQ(out[0], c.expected) << c.a << " x " << c.gainA << " + " << c.b << " x " << c.gainB;
    EXPECT_EQ(out[19], c.expected);
  }
}

TEST(AudioMixerTest, ANonLoopingVoiceEndsWithItsSamplesAndALoopingOneWraps) {
  AudioMixer mixer;
  const VoiceId once = mixer.Start(Constant(5, 100), 1.0f, false);
  const VoiceId looped = mixer.Start(Constant(3, 10), 1.0f, true);
  const auto out = Render(mixer, 8);
  EXPECT_EQ(out[4 * 2], 110);
  EXPECT_EQ(out[5 * 2], 10);
  EXPECT_EQ(out[7 * 2 + 1], 10);
  EXPECT_FALSE(mixer.IsActive(once));
  EXPECT_TRUE(mixer.IsActive(looped));
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
}

TEST(AudioMixerTest, APausedVoiceIsSilentAndKeepsItsPlace) {
  AudioMixer mixer;
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->samples = {1, 1, 2, 2, 3, 3, 4, 4};
  const VoiceId id = mixer.Start(pcm, 1.0f, false);
  EXPECT_EQ(Render(mixer, 1)[0], 1);
  mixer.SetPaused(id, true);
  EXPECT_EQ(Render(mixer, 2)[2], 0);
  EXPECT_TRUE(mixer.IsActive(id));
  mixer.SetPaused(id, false);
  EXPECT_EQ(Render(mixer, 1)[0], 2);
}

TEST(AudioMixerTest, AStaleIdNeverReachesTheVoiceThatReusedItsSlot) {
  AudioMixer mixer;
  const VoiceId first = mixer.Start(Constant(2, 100), 1.0f, false);
  Render(mixer, 4);
  const VoiceId second = mixer.Start(Constant(100, 200), 1.0f, false);
  ASSERT_EQ(first.index, second.index);
  mixer.Stop(first);
  mixer.SetGain(first, 0.0f);
  EXPECT_TRUE(mixer.IsActive(second));
  EXPECT_EQ(Render(mixer, 1)[0], 200);
}

TEST(AudioMixerTest, RefusesVoicesBeyondItsCapacityAndBuffersOfAnotherLayout) {
  AudioMixer mixer;
  for (std::size_t i = 0; i < AudioMixer::kMaxVoices; ++i) EXPECT_FALSE(mixer.Start(Constant(10, 1), 1, true).IsNull());
  EXPECT_TRUE(mixer.Start(Constant(10, 1), 1, true).IsNull());
  AudioMixer other;
  auto mono = std::make_shared<PcmBuffer>();
  mono->channels = 1;
  mono->samples = {1, 2, 3};
  EXPECT_TRUE(other.Start(mono, 1, false).IsNull());
  EXPECT_TRUE(other.Start(std::make_shared<PcmBuffer>(), 1, false).IsNull());
}

}  // namespace
}  // namespace coil
