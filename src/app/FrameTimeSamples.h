#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace coil {

// The frame times of a run, kept for their median. Up to kCapacity frames
// every frame's time is kept; past that, a uniform random selection of
// kCapacity of them (reservoir sampling), so that a run of any length keeps
// a fixed amount and frames that repeat a pattern are not picked in step
// with it. The generator's seed is fixed: the same frame times give the same
// median.
class FrameTimeSamples {
public:
  static constexpr std::size_t kCapacity = std::size_t{1} << 16;

  // Room for the first `frames` samples (at most kCapacity).
  void Reserve(std::size_t frames);
  void Add(float seconds);

  // Frames added.
  std::uint64_t Frames() const { return m_frames; }
  // Samples kept.
  std::size_t Kept() const { return m_samples.size(); }
  // The median of the samples kept (the upper of the middle two), in
  // seconds; 0 without frames.
  double Median() const;

private:
  std::vector<float> m_samples;
  std::uint64_t m_frames = 0;
  std::mt19937_64 m_random;
};

}  // namespace coil
