// Cost of advancing position tweens against plain loops that lerp the same
// number of positions, into an array and into the same scene nodes.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

coil::Vector3 Target(int i) { return {static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f}; }

// Nodes under one parent, as food lies under its root.
std::vector<coil::Node*> MakeNodes(coil::Engine& engine) {
  coil::Node* root = engine.CreateNode("root");
  root->SetLocalPosition({5, 5, 0});
  std::vector<coil::Node*> nodes;
  nodes.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) nodes.push_back(engine.CreateNode("n", root));
  return nodes;
}

void Report(benchmark::State& state, std::uint64_t allocations) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTweens);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(kTweens) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame of 10,000 world-position tweens (endless yoyo loops, so none ends).
void BM_AdvancePositionTweens(benchmark::State& state) {
  coil::Engine engine;
  const std::vector<coil::Node*> nodes = MakeNodes(engine);
  coil::TweenManager& manager = *coil::TweenManager::Of(engine);
  for (int i = 0; i < kTweens; ++i) {
    manager.MoveTo(*nodes[i], Target(i), 2.0f).SetLoops(-1, coil::LoopType::Yoyo);
  }
  std::uint64_t frame = engine.FrameCount() + 1;
  manager.Advance(kFrame, kFrame, frame++);
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    manager.Advance(kFrame, kFrame, frame++);
    benchmark::ClobberMemory();
  }
  Report(state, allocations.Count());
}
BENCHMARK(BM_AdvancePositionTweens)->Unit(benchmark::kMicrosecond);

// The baseline: the same lerps into an array.
void BM_PlainLerpPositions(benchmark::State& state) {
  std::vector<coil::Vector3> from(kTweens), to(kTweens), out(kTweens);
  for (int i = 0; i < kTweens; ++i) to[i] = Target(i);
  float t = 0.0f;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    t = t >= 1.0f ? 0.0f : t + kFrame / 2.0f;
    for (int i = 0; i < kTweens; ++i) out[i] = coil::Vector3::Lerp(from[i], to[i], t);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  Report(state, allocations.Count());
}
BENCHMARK(BM_PlainLerpPositions)->Unit(benchmark::kMicrosecond);

// The same lerps written to the same nodes' world positions: what a tween
// costs beyond moving the node.
void BM_PlainLerpNodes(benchmark::State& state) {
  coil::Engine engine;
  const std::vector<coil::Node*> nodes = MakeNodes(engine);
  std::vector<coil::Vector3> from(kTweens), to(kTweens);
  for (int i = 0; i < kTweens; ++i) to[i] = Target(i);
  float t = 0.0f;
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    t = t >= 1.0f ? 0.0f : t + kFrame / 2.0f;
    for (int i = 0; i < kTweens; ++i) nodes[i]->SetPosition(coil::Vector3::Lerp(from[i], to[i], t));
    benchmark::ClobberMemory();
  }
  Report(state, allocations.Count());
}
BENCHMARK(BM_PlainLerpNodes)->Unit(benchmark::kMicrosecond);

// Steady churn: 100 short tweens made and finished every frame, as eaten
// food is; pooled records make it allocation-free.
void BM_MakeAndFinishTweens(benchmark::State& state) {
  coil::Engine engine;
  const std::vector<coil::Node*> nodes = MakeNodes(engine);
  coil::TweenManager& manager = *coil::TweenManager::Of(engine);
  std::uint64_t frame = engine.FrameCount() + 1;
  const auto oneFrame = [&] {
    for (int i = 0; i < 100; ++i) manager.MoveTo(*nodes[i], Target(i), kFrame).OnComplete([] {});
    manager.Advance(kFrame, kFrame, frame++);
  };
  oneFrame();
  oneFrame();
  coil::bench::AllocationScope allocations;
  for (auto _ : state) oneFrame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
  state.counters["pool"] = benchmark::Counter(static_cast<double>(manager.PoolSize()));
}
BENCHMARK(BM_MakeAndFinishTweens)->Unit(benchmark::kMicrosecond);

// One frame of sequences holding the same 10,000 moves, each sequence two
// moves and a callback between them, looping endlessly as yoyos.
void BM_AdvanceSequences(benchmark::State& state) {
  coil::Engine engine;
  const std::vector<coil::Node*> nodes = MakeNodes(engine);
  coil::TweenManager& manager = *coil::TweenManager::Of(engine);
  int calls = 0;
  for (int i = 0; i < kTweens; i += 2) {
    coil::TweenSequence sequence(manager.Sequence());
    sequence.Append(manager.MoveTo(*nodes[i], Target(i), 1.0f))
        .AppendCallback([&calls] { ++calls; })
        .Append(manager.MoveTo(*nodes[i + 1], Target(i + 1), 1.0f))
        .SetLoops(-1, coil::LoopType::Yoyo);
  }
  std::uint64_t frame = engine.FrameCount() + 1;
  manager.Advance(kFrame, kFrame, frame++);
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    manager.Advance(kFrame, kFrame, frame++);
    benchmark::ClobberMemory();
  }
  Report(state, allocations.Count());
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_AdvanceSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
