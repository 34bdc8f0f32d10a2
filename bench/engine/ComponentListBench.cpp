// The engine's list of enabled sprite renderers among 200,000: a whole
// rendered frame in which one renderer is disabled and enabled again (so its
// place moves to the end of the list), against the same frame in which
// nothing changes. Each frame ends with the engine's tidying of its lists and
// a walk over the renderers as the sprite pass makes it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRenderers = 200000;

// What a back end reads every frame: the renderers, skipping holes.
std::size_t WalkRenderers(coil::Engine& engine) {
  std::size_t live = 0;
  for (coil::SpriteRenderer* renderer : engine.SpriteRendererList().Slots()) live += renderer != nullptr ? 1 : 0;
  return live;
}

void BM_SpriteListToggleOne(benchmark::State& state) {
  coil::Engine engine;
  coil::Node* root = engine.CreateNode("root");
  std::vector<coil::SpriteRenderer*> renderers;
  renderers.reserve(kRenderers);
  for (int i = 0; i < kRenderers; ++i) renderers.push_back(engine.CreateNode("s", root)->AddComponent<coil::SpriteRenderer>());
  engine.RunFrame(0.0);
  WalkRenderers(engine);
  std::uint64_t seed = 7, allocations = 0;
  Clock::duration still{}, toggled{};
  for (auto _ : state) {
    auto start = Clock::now();
    engine.RunFrame(0.0);
    benchmark::DoNotOptimize(WalkRenderers(engine));
    auto middle = Clock::now();
    // A renderer from anywhere in the list, as a script hides and shows one.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    coil::SpriteRenderer* one = renderers[(seed >> 33) % kRenderers];
    const coil::bench::AllocationScope scope;
    one->SetEnabled(false);
    one->SetEnabled(true);
    engine.RunFrame(0.0);
    benchmark::DoNotOptimize(WalkRenderers(engine));
    allocations += scope.Count();
    auto end = Clock::now();
    still += middle - start;
    toggled += end - middle;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["still_us"] = std::chrono::duration<double, std::micro>(still).count() / frames;
  state.counters["toggled_us"] = std::chrono::duration<double, std::micro>(toggled).count() / frames;
  state.counters["change_us"] = std::chrono::duration<double, std::micro>(toggled - still).count() / frames;
  state.counters["ratio"] = static_cast<double>(toggled.count()) / static_cast<double>(still.count());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_SpriteListToggleOne)->Unit(benchmark::kMicrosecond);

}  // namespace
