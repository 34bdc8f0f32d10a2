#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/FrameTimeSamples.h"

namespace coil::test {
namespace {

TEST(FrameTimeSamples, ShortRunsKeepEveryFrameForAnExactMedian) {
  struct Case {
    std::vector<float> frames;
    double median;
  };
  const std::vector<Case> cases = {
      {{}, 0.0},
      {{0.004f}, 0.004},
      {{0.003f, 0.001f, 0.002f}, 0.002},
      // The upper of the two middle samples.
      {{0.004f, 0.001f, 0.003f, 0.002f}, 0.003},
      {{0.010f, 0.001f, 0.001f, 0.001f, 0.250f}, 0.001},
  };
  for (const Case& c : cases) {
    FrameTimeSamples samples;
    for (const float frame : c.frames) samples.Add(frame);
    EXPECT_EQ(samples.Frames(), c.frames.size());
    EXPECT_EQ(samples.Kept(), c.frames.size());
    EXPECT_FLOAT_EQ(static_cast<float>(samples.Median()), static_cast<float>(c.median));
  }
}

TEST(FrameTimeSamples, ALongRunKeepsABoundedSelectionWithTheMedianOfAllFrames) {
  // Frame i takes i units; the median of all frames is half their number.
  constexpr std::uint64_t kFrames = 10 * FrameTimeSamples::kCapacity + 3;
  FrameTimeSamples samples;
  samples.Reserve(kFrames);
  for (std::uint64_t i = 0; i < kFrames; ++i) samples.Add(static_cast<float>(i));
  EXPECT_EQ(samples.Frames(), kFrames);
  EXPECT_EQ(samples.Kept(), FrameTimeSamples::kCapacity);
  EXPECT_NEAR(samples.Median(), static_cast<double>(kFrames) / 2.0, static_cast<double>(kFrames) / 100.0);
}

TEST(FrameTimeSamples, APatternRepeatingEveryFewFramesKeepsItsMedian) {
  // One slow frame in four, as when some work runs every fourth frame: a
  // selection in step with the pattern would see only slow frames or none.
  FrameTimeSamples samples;
  for (std::uint64_t i = 0; i < 5 * FrameTimeSamples::kCapacity; ++i) samples.Add(i % 4 == 0 ? 9.0f : 1.0f);
  EXPECT_EQ(samples.Median(), 1.0);
}

}  // namespace
}  // namespace coil::test
