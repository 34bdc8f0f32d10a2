// The audio mix of one rendered frame: 8 ms of 44.1 kHz stereo from 32
// looping voices (clips of different lengths, each at its own gain), against
// the same frame mixed with no voice, the silent run. The mix must cost at
// most 5 % of the 8 ms frame budget above the silent run, and allocate
// nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "TimedMix.h"
#include "engine/audio/AudioMixer.h"

namespace {

constexpr double kFrameSeconds = 0.008;
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kVoices = 32;
constexpr double kBudgetShare = 0.05;
constexpr std::size_t kFrameSamples = static_cast<std::size_t>(kFrameSeconds * kRate + 0.5) * kChannels;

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

void StartVoices(coil::AudioMixer& mixer, int count) {
  for (int i = 0; i < count; ++i) mixer.Start(Tone(i), 0.3f + 0.02f * static_cast<float>(i), true);
}

void MixFrames(benchmark::State& state, int voices) {
  coil::AudioMixer mixer(kChannels);
  StartVoices(mixer, voices);
  std::vector<std::int16_t> out(kFrameSamples);
  coil::bench::TimeMixes(state, mixer, out);
}

void BM_MixFrameSilent(benchmark::State& state) { MixFrames(state, 0); }
void BM_MixFrame32Voices(benchmark::State& state) { MixFrames(state, kVoices); }

// Both runs in one benchmark, timed alternately so that a busy machine
// slows them alike; fails when the voices' cost exceeds 5 % of the budget.
void BM_MixShareOfFrameBudget(benchmark::State& state) {
  coil::AudioMixer silent(kChannels), playing(kChannels);
  StartVoices(playing, kVoices);
  std::vector<std::int16_t> out(kFrameSamples);
  using Clock = std::chrono::steady_clock;
  Clock::duration silentTime{}, playingTime{};
  std::uint64_t frames = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    silent.Mix(out);
    const auto middle = Clock::now();
    playing.Mix(out);
    const auto end = Clock::now();
    benchmark::DoNotOptimize(out.data());
    silentTime += middle - start;
    playingTime += end - middle;
    ++frames;
  }
  const double extra = std::chrono::duration<double>(playingTime - silentTime).count() / static_cast<double>(frames);
  const double share = extra / kFrameSeconds;
  state.counters["extra_us/frame"] = extra * 1e6;
  state.counters["share_of_8ms_%"] = share * 100.0;
  if (share > kBudgetShare) state.SkipWithError("32 voices cost more than 5 % of the 8 ms frame budget");
}

}  // namespace

BENCHMARK(BM_MixFrameSilent);
BENCHMARK(BM_MixFrame32Voices);
BENCHMARK(BM_MixShareOfFrameBudget);
BENCHMARK_MAIN();
