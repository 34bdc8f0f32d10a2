#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "support/AllocationCounter.h"

namespace coil::bench {

// Mixes once untimed (voices reach their steady state), then one mix into
// `out` per iteration, reporting the allocations each made.
inline void TimeMixes(benchmark::State& state, AudioMixer& mixer, std::vector<std::int16_t>& out) {
  mixer.Mix(out);
  const AllocationScope allocations;
  for (auto _ : state) {
    mixer.Mix(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}

}  // namespace coil::bench
