/*
 * Drives AudioMixer directly, with no audio device: voices are started on small hand-made stereo
 * buffers, Mix is called for a chosen number of frames, and the 16-bit output is compared sample
 * by sample. Small helpers build the clips and pick the output apart, with left and right samples
 * interleaved throughout. Mixing is what moves a voice on, so successive renders on one mixer
 * continue where the last one stopped. Several tests rely on that to look at a voice midway, just
 * before its end or after a change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace coil {
namespace {

// A frame is one left and one right sample, hence twice as many values as frames. The other
// PcmBuffer fields keep their defaults, which the mixer accepts.
std::shared_ptr<const PcmBuffer> Constant(std::size_t frames, std::int16_t value) {
  auto pcm = std::make_shared<PcmBuffer>();
  pcm->samples.assign(frames * 2, value);
  return pcm;
}

// Stereo frames whose left samples are the values and right ones their negation.
std::shared_ptr<const PcmBuffer> Frames(const std::vector<std::int16_t>& values) {
  auto pcm = std::make_shared<PcmBuffer>();
  // Negating promotes to int, hence the cast back, which gives both list entries one type. The
  // value -32768 has no positive 16-bit counterpart, so clips have to stay clear of it.
  for (const std::int16_t value : values) pcm->samples.insert(pcm->samples.end(), {value, static_cast<std::int16_t>(-value)});
  return pcm;
}

std::vector<std::int16_t> Ramp(std::size_t frames, std::int16_t first, std::int16_t rise) {
  std::vector<std::int16_t> values(frames);
  for (std::size_t i = 0; i < frames; ++i) values[i] = static_cast<std::int16_t>(first + rise * static_cast<int>(i));
  return values;
}

std::vector<std::int16_t> Left(const std::vector<std::int16_t>& out) {
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  return left;
}

std::vector<std::int16_t> Render(AudioMixer& mixer, std::size_t frames) {
  // The filler 123 is there to be overwritten: where a test expects 0, a Mix that skipped silent
  // frames or added to what the buffer held would show up.
  std::vector<std::int16_t> out(frames * 2, 123);
  mixer.Mix(out);
  return out;
}

TEST(AudioMixerTest, SumsVoicesScaledByTheirGainAndTheMasterAndClipsTo16Bits) {
  // Within the limits the result is (a x gainA + b x gainB) x master, as in 1000 x 0.5 + 2000 x
  // 0.25 = 1000. Unclamped gains of 2 and -1 would give 2000 - 2000 = 0, so the last case tells
  // clamping apart from plain scaling.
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
    // Index 19 is the right sample of the tenth and last frame, so the other side and the end of
    // the mix are covered too.
    EXPECT_EQ(out[19], c.expected);
  }
}

TEST(AudioMixerTest, ANonLoopingVoiceEndsWithItsSamplesAndALoopingOneWraps) {
  AudioMixer mixer;
  const VoiceId once = mixer.Start(Constant(5, 100), 1.0f, false);
  const VoiceId looped = mixer.Start(Constant(3, 10), 1.0f, true);
  // Eight frames outlast the one-shot by three and take the three-frame loop past its end twice.
  // Frame 4 still holds 100 + 10, frame 5 only the loop's 10.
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
  // Two frames went by during the pause. The voice still goes on with its second frame, 2; had it
  // kept moving, this would read 4.
  EXPECT_EQ(Render(mixer, 1)[0], 2);
}

TEST(AudioMixerTest, AStaleIdNeverReachesTheVoiceThatReusedItsSlot) {
  AudioMixer mixer;
  const VoiceId first = mixer.Start(Constant(2, 100), 1.0f, false);
  // Four frames outlast the two-frame clip, which ends the first voice and frees its slot for the
  // next Start.
  Render(mixer, 4);
  const VoiceId second = mixer.Start(Constant(100, 200), 1.0f, false);
  // The precondition of the test: without a shared slot the stale calls below could not hit the
  // wrong voice. An id therefore has to differ in more than its index.
  ASSERT_EQ(first.index, second.index);
  mixer.Stop(first);
  mixer.SetGain(first, 0.0f);
  EXPECT_TRUE(mixer.IsActive(second));
  EXPECT_EQ(Render(mixer, 1)[0], 200);
}

TEST(AudioMixerTest, RefusesVoicesBeyondItsCapacityAndBuffersOfAnotherLayout) {
  AudioMixer mixer;
  // Nothing is mixed between these calls, so no slot comes free and the next Start has to answer
  // with a null id.
  for (std::size_t i = 0; i < AudioMixer::kMaxVoices; ++i) EXPECT_FALSE(mixer.Start(Constant(10, 1), 1, true).IsNull());
  EXPECT_TRUE(mixer.Start(Constant(10, 1), 1, true).IsNull());
  // A fresh mixer has room, so the null ids below come from the buffers, one mono and one without
  // samples, and not from the capacity.
  AudioMixer other;
  auto mono = std::make_shared<PcmBuffer>();
  mono->channels = 1;
  mono->samples = {1, 2, 3};
  EXPECT_TRUE(other.Start(mono, 1, false).IsNull());
  EXPECT_TRUE(other.Start(std::make_shared<PcmBuffer>(), 1, false).IsNull());
}

TEST(AudioMixerTest, APitchReadsTheClipFasterOrSlowerInterpolatingBetweenFrames) {
  // Output frame n reads the clip at n x pitch and blends the two frames around that place. At 1.5
  // the one-shot's frame 5 is read at 7.5, half way from 700 to the silence behind it, giving 350.
  // Looping over four frames, frame 3 is read at 4.5, which wraps to 0.5 and gives 1050.
  struct Case {
    float pitch;
    bool loop;
    std::vector<std::int16_t> clip;
    std::vector<std::int16_t> expected;  // left samples of the first mixed frames
  } cases[] = {
      {1.0f, false, Ramp(8, 0, 100), {0, 100, 200, 300, 400, 500, 600, 700, 0, 0}},
      {2.0f, false, Ramp(8, 0, 100), {0, 200, 400, 600, 0, 0}},
      // Past the last frame a one-shot fades into silence.
      {0.5f, false, Ramp(4, 0, 100), {0, 50, 100, 150, 200, 250, 300, 150, 0, 0}},
      {1.5f, false, Ramp(8, 0, 100), {0, 150, 300, 450, 600, 350, 0, 0}},
      // A looping voice reads from its last frame towards its first and wraps
      // with the fraction it had.
      {1.5f, true, Ramp(4, 1000, 100), {1000, 1150, 1300, 1050, 1200, 1150, 1100, 1250, 1000}},
      {0.5f, true, Ramp(2, 1000, 1000), {1000, 1500, 2000, 1500, 1000, 1500}},
      {3.0f, true, Ramp(2, 1000, 1000), {1000, 2000, 1000, 2000}},
      {10.0f, false, Ramp(8, 0, 100), {0, 300, 600, 0}},  // clamped to 3
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    mixer.Start(Frames(c.clip), 1.0f, c.loop, c.pitch);
    const auto out = Render(mixer, c.expected.size());
    EXPECT_EQ(Left(out), c.expected) << "pitch " << c.pitch << (c.loop ? " looping" : "");
    // The two sides carry opposite values, so blending a left sample with a right one would break
    // this even where the left column looks right.
    for (std::size_t i = 0; i < out.size(); i += 2) EXPECT_EQ(out[i + 1], -out[i]) << "frame " << i / 2;
  }
}

TEST(AudioMixerTest, AOneShotLastsItsLengthOverItsPitchEvenWhenSilent) {
  struct Case {
    float pitch, gain;
    std::size_t frames;  // mixed while the voice plays: ceil(1000 / pitch)
  } cases[] = {{1.0f, 1.0f, 1000}, {2.0f, 1.0f, 500}, {2.0f, 0.0f, 500}, {0.5f, 1.0f, 2000},
               {0.5f, 0.0f, 2000}, {3.0f, 1.0f, 334}, {0.7f, 1.0f, 1429}};
  for (const Case& c : cases) {
    AudioMixer mixer;
    const VoiceId id = mixer.Start(Constant(1000, 100), c.gain, false, c.pitch);
    // One frame short of the expected count the voice must still be active, and one more must end
    // it, which pins the length exactly. At pitch 3 the 334th frame is read at 333 x 3 = 999,
    // still inside the clip. The rows with gain 0 make sure that a silent voice moves on all the
    // same.
    Render(mixer, c.frames - 1);
    EXPECT_TRUE(mixer.IsActive(id)) << "pitch " << c.pitch << " gain " << c.gain;
    Render(mixer, 1);
    EXPECT_FALSE(mixer.IsActive(id)) << "pitch " << c.pitch << " gain " << c.gain;
  }
}

TEST(AudioMixerTest, APitchedMixIsTheSameInOneCallOrInManySmallOnes) {
  for (const float pitch : {0.37f, 1.5f, 2.9f}) {
    AudioMixer whole, pieces;
    // The clip's 997 frames are no multiple of the 7 mixed per call, so wraps fall at varying
    // places within a call. At 0.37 the 2100 frames cover 777 clip frames and never wrap; at 2.9
    // they cover 6090 and wrap six times.
    const auto clip = Frames(Ramp(997, -9000, 17));
    whole.Start(clip, 0.8f, true, pitch);
    pieces.Start(clip, 0.8f, true, pitch);
    const auto expected = Render(whole, 2100);
    std::vector<std::int16_t> joined;
    for (std::size_t done = 0; done < 2100; done += 7) {
      const auto part = Render(pieces, 7);
      joined.insert(joined.end(), part.begin(), part.end());
    }
    // Equality holds only if the position carries over between calls with its fraction; rounding
    // it at each call would shift the later pieces.
    EXPECT_EQ(joined, expected) << "pitch " << pitch;
  }
}

TEST(AudioMixerTest, APitchChangedWhilePlayingGoesOnFromWhereTheVoiceIs) {
  AudioMixer mixer;
  const VoiceId id = mixer.Start(Frames(Ramp(16, 0, 100)), 1.0f, false);
  EXPECT_EQ(Left(Render(mixer, 2)), (std::vector<std::int16_t>{0, 100}));
  // Two frames at pitch 1 leave the voice at 2, so pitch 2 reads 2 and 4 and leaves it at 6. Pitch
  // 0.5 then reads 6, 6.5, 7 and 7.5, and pitch 1 reads 8, 9 and 10.
  mixer.SetPitch(id, 2.0f);
  EXPECT_EQ(Left(Render(mixer, 2)), (std::vector<std::int16_t>{200, 400}));
  mixer.SetPitch(id, 0.5f);
  EXPECT_EQ(Left(Render(mixer, 4)), (std::vector<std::int16_t>{600, 650, 700, 750}));
  mixer.SetPitch(id, 1.0f);
  EXPECT_EQ(Left(Render(mixer, 3)), (std::vector<std::int16_t>{800, 900, 1000}));
  mixer.SetPitch(id, 0.5f);
  // This frame is read at 11 and leaves the voice at 11.5. Going back to pitch 1 drops the half,
  // so 1100 is heard once more instead of a blended 1150.
  Render(mixer, 1);
  mixer.SetPitch(id, 1.0f);
  EXPECT_EQ(Left(Render(mixer, 2)), (std::vector<std::int16_t>{1100, 1200})) << "back at 1, whole frames again";
}

}  // namespace
}  // namespace coil
