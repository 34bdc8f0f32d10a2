// Cost of reaching components through handles against plain pointers to the
// same components.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Node.h"

namespace {

constexpr int kComponents = 10000;

struct Counted : coil::Component {
  std::uint64_t value = 1;
};

std::vector<Counted*> Populate(coil::Engine& engine) {
  std::vector<Counted*> list;
  coil::Node* root = engine.CreateNode("root");
  // Each component gets a child node of its own under one root. The returned pointers are usable
  // only while the engine that made the nodes lives, so callers declare the engine first.
  for (int i = 0; i < kComponents; ++i) list.push_back(engine.CreateNode("n", root)->AddComponent<Counted>());
  return list;
}

void ReportPerComponent(benchmark::State& state) {
  // The inverted rate is elapsed time divided by components read: a pass of 20 microseconds over
  // 10,000 components reports 2 ns.
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(kComponents) * state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The baseline: a field read through each plain pointer.
void BM_PlainPointerRead(benchmark::State& state) {
  coil::Engine engine;
  const std::vector<Counted*> list = Populate(engine);
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const Counted* component : list) sum += component->value;
    // Without this use of the sum the compiler could drop the whole read loop.
    benchmark::DoNotOptimize(sum);
  }
  ReportPerComponent(state);
}
BENCHMARK(BM_PlainPointerRead);

// The same read through Handle::Get, checking each handle is alive.
void BM_HandleGet(benchmark::State& state) {
  coil::Engine engine;
  std::vector<coil::Handle<Counted>> handles;
  // The list returned by Populate lives until this loop ends. The handles are all built before
  // timing starts, so only Get and the read are measured.
  for (Counted* component : Populate(engine)) handles.emplace_back(component);
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const coil::Handle<Counted>& handle : handles) {
      // A handle that yields null adds nothing to the sum. No component is destroyed here, so this
      // branch costs a test without changing the work.
      if (const Counted* component = handle.Get()) sum += component->value;
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportPerComponent(state);
}
BENCHMARK(BM_HandleGet);

}  // namespace
