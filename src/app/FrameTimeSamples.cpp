#include "app/FrameTimeSamples.h"

#include <algorithm>

namespace coil {

void FrameTimeSamples::Reserve(std::size_t frames) { m_samples.reserve(std::min(frames, kCapacity)); }

void FrameTimeSamples::Add(float seconds) {
  const std::uint64_t frame = m_frames++;
  if (m_samples.size() < kCapacity) {
    m_samples.push_back(seconds);
    return;
  }
  // Each of the frames so far stays kept with the same chance, kCapacity in
  // frame + 1.
  const std::uint64_t slot = m_random() % (frame + 1);
  if (slot < kCapacity) m_samples[static_cast<std::size_t>(slot)] = seconds;
}

double FrameTimeSamples::Median() const {
  if (m_samples.empty()) return 0.0;
  std::vector<float> sorted = m_samples;
  const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  return static_cast<double>(*middle);
}

}  // namespace coil
