/*
 * Times the deciphering of a 4 MiB script against a memcpy of the same size. Each benchmark builds
 * its input with Enciphered before its timed loop; the payload starts at byte 1, after a leading
 * byte that the in-place run hands to the cipher separately. One deciphering run gets a new buffer
 * on every pass, the other writes into an existing one. All report the same byte count per
 * iteration, so their throughputs compare directly.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "support/AllocationCounter.h"
#include "res/DecryptionLua.h"

namespace {

constexpr std::size_t kScriptBytes = 4u << 20;

std::vector<std::uint8_t> Enciphered() {
  std::vector<std::uint8_t> plain(kScriptBytes);
  // 131 is odd, so any 256 bytes in a row hold every value once: 7, 138, 13 and so on.
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return coil::DecryptionLua::EncryptionByteArray(plain, 201);
}

// The baseline: one plain copy of the same bytes into a buffer that exists already.
void BM_MemcpyBaseline(benchmark::State& state) {
  const auto input = Enciphered();
  std::vector<std::uint8_t> output(kScriptBytes);
  for (auto _ : state) {
    // Skips the leading byte, so this reads the same range as BM_DecipherInPlace.
    std::memcpy(output.data(), input.data() + 1, kScriptBytes);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScriptBytes));
}
BENCHMARK(BM_MemcpyBaseline);

// What the resource manager calls: deciphers into a newly allocated script.
void BM_DecryptionByteArray(benchmark::State& state) {
  const auto input = Enciphered();
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    // The buffer is freed at the end of each pass, so the time includes that too.
    auto output = coil::DecryptionLua::DecryptionByteArray(input);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScriptBytes));
  state.counters["allocs/iter"] = static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DecryptionByteArray);

// The deciphering pass alone, into a buffer that exists already.
void BM_DecipherInPlace(benchmark::State& state) {
  const auto input = Enciphered();
  std::vector<std::uint8_t> output(kScriptBytes);
  const auto& key = coil::DecryptionLua::Key();
  for (auto _ : state) {
    coil::DecryptionLua::Apply(key, input[0], std::span(input).subspan(1), output);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScriptBytes));
}
BENCHMARK(BM_DecipherInPlace);

}  // namespace

BENCHMARK_MAIN();
