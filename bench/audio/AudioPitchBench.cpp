// The cost of one voice in the mix at pitch 1 (whole frames, the exact path)
// and at pitch 1.5 (a fractional position, interpolated): 16 looping voices
// mixing the 8 ms of 44.1 kHz stereo of a rendered frame. The pitched path
// may cost at most 4 times the exact one, measured in the same run, and both
// allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "TimedMix.h"
#include "engine/audio/AudioMixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kVoices = 16;
constexpr std::size_t kFrameFrames = 353;  // 8 ms
constexpr double kMaxPitchedRatio = 4.0;
constexpr float kPitched = 1.5f;

std::shared_ptr<const coil::PcmBuffer> Tone(int index) {
  auto pcm = std::make_shared<coil::PcmBuffer>();
  const std::size_t frames = static_cast<std::size_t>(kRate * (0.5 + 0.05 * index));
  pcm->samples.resize(frames * kChannels);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto value = static_cast<std::int16_t>(3000 * std::sin(0.01 * static_cast<double>(i * (index + 1))));
    pcm->samples[i * 2] = pcm->samples[i * 2 + 1] = value;
  }
  return pcm;
}

void StartVoices(coil::AudioMixer& mixer, float pitch) {
  for (int i = 0; i < kVoices; ++i) mixer.Start(Tone(i), 0.3f + 0.02f * static_cast<float>(i), true, pitch);
}

double PerVoiceFrame(std::chrono::duration<double> time, std::uint64_t frames) {
  return time.count() * 1e9 / static_cast<double>(frames * kVoices);
}

void MixAtPitch(benchmark::State& state, float pitch) {
  coil::AudioMixer mixer(kChannels);
  StartVoices(mixer, pitch);
  std::vector<std::int16_t> out(kFrameFrames * kChannels);
  coil::bench::TimeMixes(state, mixer, out);
}

void BM_MixVoicesAtPitch1(benchmark::State& state) { MixAtPitch(state, 1.0f); }
void BM_MixVoicesAtPitch1_5(benchmark::State& state) { MixAtPitch(state, kPitched); }

// Both mixes timed alternately in one benchmark, so that a busy machine slows
// them alike. Each time includes the mix's fixed cost (clearing and clipping),
// the same for both, so the ratio understates the voices' own difference.
void BM_PitchedVoiceAgainstExactVoice(benchmark::State& state) {
  coil::AudioMixer exact(kChannels), pitched(kChannels);
  StartVoices(exact, 1.0f);
  StartVoices(pitched, kPitched);
  std::vector<std::int16_t> out(kFrameFrames * kChannels);
  using Clock = std::chrono::steady_clock;
  Clock::duration exactTime{}, pitchedTime{};
  std::uint64_t frames = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    exact.Mix(out);
    const auto middle = Clock::now();
    pitched.Mix(out);
    const auto end = Clock::now();
    benchmark::DoNotOptimize(out.data());
    exactTime += middle - start;
    pitchedTime += end - middle;
    ++frames;
  }
  const double exactNs = PerVoiceFrame(exactTime, frames * kFrameFrames);
  const double pitchedNs = PerVoiceFrame(pitchedTime, frames * kFrameFrames);
  state.counters["exact_ns/voice_frame"] = exactNs;
  state.counters["pitched_ns/voice_frame"] = pitchedNs;
  state.counters["pitched/exact"] = pitchedNs / exactNs;
  if (pitchedNs > kMaxPitchedRatio * exactNs) state.SkipWithError("a pitched voice costs more than 4 exact ones");
}

}  // namespace

BENCHMARK(BM_MixVoicesAtPitch1);
BENCHMARK(BM_MixVoicesAtPitch1_5);
BENCHMARK(BM_PitchedVoiceAgainstExactVoice);
BENCHMARK_MAIN();
