// Per-call cost of the fixed-point square root, atan2, sincos and normalise,
// each beside its floating-point counterpart over the same inputs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "fixedpoint/IntMath.h"
#include "fixedpoint/VInt3.h"

namespace {

using coil::IntMath;
using coil::VFactor;
using coil::VInt3;

constexpr std::size_t kInputs = 1024;

std::uint64_t Mix(std::uint64_t& state) {
  // This is splitmix64. The state only steps by an odd constant, so any seed works, and the mixing
  // below turns neighbouring states into unrelated values.
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::int32_t Range(std::uint64_t& state, std::int32_t limit) {
  // Gives -limit to limit, both included: for 100000 the remainder is 0 to 200000 before the
  // subtraction. The limit must not be negative, and twice its value must fit in 32 bits, because
  // the cast comes first.
  return static_cast<std::int32_t>(Mix(state) % (2 * static_cast<std::uint64_t>(limit) + 1)) - limit;
}

struct Inputs {
  std::vector<std::int64_t> squares;
  std::vector<std::int32_t> ys;
  std::vector<std::int32_t> xs;
  std::vector<std::int64_t> angles;  // radians over 10000
  std::vector<VInt3> vectors;

  Inputs() {
    // One fixed seed feeds every list in turn, so runs are repeatable, but adding or reordering a
    // draw in the loop changes the inputs that follow.
    std::uint64_t state = 12345;
    for (std::size_t i = 0; i < kInputs; ++i) {
      // Shifting by at least 1 clears the sign bit, so no input is negative. The shift runs from 1
      // to 40, leaving values of at most 63 down to 24 bits, which spreads the inputs over many
      // magnitudes.
      squares.push_back(static_cast<std::int64_t>(Mix(state) >> (1 + i % 40)));
      ys.push_back(Range(state, 100000));
      xs.push_back(Range(state, 100000));
      // At 10000 to the radian this spans -10 to 10 radians, more than a full turn either way.
      angles.push_back(Range(state, 100000));
      VInt3 v(Range(state, 100000), Range(state, 100000), Range(state, 100000));
      // A zero vector has no direction and would make the floating-point version divide by zero,
      // so it is replaced.
      vectors.push_back(v == VInt3::zero ? VInt3::one : v);
    }
  }
};

const Inputs& TheInputs() {
  // Built once, on the first call. Each benchmark calls this before its timed loop, so building
  // the inputs is never measured.
  static const Inputs inputs;
  return inputs;
}

void PerCall(benchmark::State& state) {
  // The library multiplies this by the iterations, and the inverted rate is then time per call:
  // 1024 calls in 10.24 microseconds report 10 ns.
  state.counters["per_call"] = benchmark::Counter(static_cast<double>(kInputs),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_IntMathSqrt(benchmark::State& state) {
  const auto& in = TheInputs();
  for (auto _ : state) {
    for (const std::int64_t a : in.squares) {
      benchmark::DoNotOptimize(IntMath::Sqrt(a));
    }
  }
  PerCall(state);
}

void BM_StdSqrt(benchmark::State& state) {
  const auto& in = TheInputs();
  for (auto _ : state) {
    for (const std::int64_t a : in.squares) {
      // The conversion from integer to double is part of the timed work, as in the other
      // floating-point counterparts.
      benchmark::DoNotOptimize(std::sqrt(static_cast<double>(a)));
    }
  }
  PerCall(state);
}

void BM_IntMathAtan2(benchmark::State& state) {
  const auto& in = TheInputs();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kInputs; ++i) {
      benchmark::DoNotOptimize(IntMath::atan2(in.ys[i], in.xs[i]));
    }
  }
  PerCall(state);
}

void BM_StdAtan2(benchmark::State& state) {
  const auto& in = TheInputs();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kInputs; ++i) {
      benchmark::DoNotOptimize(std::atan2(static_cast<double>(in.ys[i]), static_cast<double>(in.xs[i])));
    }
  }
  PerCall(state);
}

void BM_IntMathSincos(benchmark::State& state) {
  const auto& in = TheInputs();
  for (auto _ : state) {
    for (const std::int64_t nom : in.angles) {
      VFactor s;
      VFactor c;
      // The angle is passed as a fraction, nom over 10000 radians, and both results come back
      // through the first two arguments.
      IntMath::sincos(s, c, nom, 10000);
      benchmark::DoNotOptimize(s);
      benchmark::DoNotOptimize(c);
    }
  }
  PerCall(state);
}

void BM_StdSinCos(benchmark::State& state) {
  const auto& in = TheInputs();
  for (auto _ : state) {
    for (const std::int64_t nom : in.angles) {
      // The same fraction as the fixed-point call takes, so the division is timed along with the
      // sine and cosine.
      const double angle = static_cast<double>(nom) / 10000.0;
      benchmark::DoNotOptimize(std::sin(angle));
      benchmark::DoNotOptimize(std::cos(angle));
    }
  }
  PerCall(state);
}

void BM_VInt3NormalizeTo(benchmark::State& state) {
  const auto& in = TheInputs();
  for (auto _ : state) {
    // Each vector is copied, so whatever the call does to it, the shared inputs stay the same for
    // the next iteration.
    for (VInt3 v : in.vectors) {
      benchmark::DoNotOptimize(v.NormalizeTo(1000));
    }
  }
  PerCall(state);
}

void BM_Float3Normalize(benchmark::State& state) {
  const auto& in = TheInputs();
  for (auto _ : state) {
    for (const VInt3& v : in.vectors) {
      const float x = static_cast<float>(v.x);
      const float y = static_cast<float>(v.y);
      const float z = static_cast<float>(v.z);
      // The length is never zero because the inputs hold no zero vector. Components stay within
      // 100000, so the sum of squares is at most about 3e10, well inside a float's range.
      const float length = std::sqrt(x * x + y * y + z * z);
      benchmark::DoNotOptimize(x / length);
      benchmark::DoNotOptimize(y / length);
      benchmark::DoNotOptimize(z / length);
    }
  }
  PerCall(state);
}

// Registered in pairs, so each fixed-point result is listed directly before its floating-point
// counterpart.
BENCHMARK(BM_IntMathSqrt);
BENCHMARK(BM_StdSqrt);
BENCHMARK(BM_IntMathAtan2);
BENCHMARK(BM_StdAtan2);
BENCHMARK(BM_IntMathSincos);
BENCHMARK(BM_StdSinCos);
BENCHMARK(BM_VInt3NormalizeTo);
BENCHMARK(BM_Float3Normalize);

}  // namespace

BENCHMARK_MAIN();
