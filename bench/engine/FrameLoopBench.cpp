// Cost of the frame loop's component dispatch against a plain loop of
// virtual calls over the same number of heap objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "support/AllocationCounter.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

constexpr int kObjects = 10000;

struct UpdateCounter : coil::Component {
  std::uint64_t count = 0;
  void Update() override { ++count; }
};

struct FixedCounter : coil::Component {
  std::uint64_t count = 0;
  void FixedUpdate() override { ++count; }
};

// The same work behind a virtual call, without an engine.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainCounter : PlainBase {
  std::uint64_t count = 0;
  void Update() override { ++count; }
};

template <class T>
void Populate(coil::Engine& engine) {
  coil::Node* root = engine.CreateNode("root");
  for (int i = 0; i < kObjects; ++i) engine.CreateNode("n", root)->AddComponent<T>();
}

void ReportPerObject(benchmark::State& state, std::uint64_t allocations) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kObjects);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(kObjects) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The baseline: a plain loop of virtual Update calls over the very components
// the engine dispatches to, in the same order.
void BM_PlainVirtualLoop(benchmark::State& state) {
  coil::Engine engine;
  Populate<UpdateCounter>(engine);
  std::vector<coil::Component*> list;
  coil::Node* root = engine.RootAt(0);
  for (std::size_t i = 0; i < root->ChildCount(); ++i) list.push_back(root->Child(i)->ComponentAt(0));
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    for (coil::Component* component : list) component->Update();
    benchmark::ClobberMemory();
  }
  ReportPerObject(state, allocations.Count());
}
BENCHMARK(BM_PlainVirtualLoop);

// For reference: the same calls over small objects allocated back to back.
void BM_PlainVirtualLoopDenseObjects(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainCounter>());
  std::vector<PlainBase*> list;
  for (auto& object : objects) list.push_back(object.get());
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    for (PlainBase* object : list) object->Update();
    benchmark::ClobberMemory();
  }
  ReportPerObject(state, allocations.Count());
}
BENCHMARK(BM_PlainVirtualLoopDenseObjects);

// The Update pass alone, as the frame loop runs it.
void BM_UpdateDispatch(benchmark::State& state) {
  coil::Engine engine;
  Populate<UpdateCounter>(engine);
  engine.RunFrames(2, 1.0 / 60.0);
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    engine.Dispatcher().Dispatch(coil::FrameDispatcher::kUpdate);
    benchmark::ClobberMemory();
  }
  ReportPerObject(state, allocations.Count());
}
BENCHMARK(BM_UpdateDispatch);

// A whole rendered frame with 10,000 Update components (and no fixed step).
void BM_FrameWithUpdates(benchmark::State& state) {
  coil::Engine engine;
  Populate<UpdateCounter>(engine);
  engine.SetFixedRate(1.0f);
  engine.RunFrames(2, 1.0 / 60.0);
  coil::bench::AllocationScope allocations;
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
  ReportPerObject(state, allocations.Count());
}
BENCHMARK(BM_FrameWithUpdates);

// A whole frame holding exactly one fixed step over 10,000 FixedUpdate components.
void BM_FrameWithOneFixedStep(benchmark::State& state) {
  coil::Engine engine;
  Populate<FixedCounter>(engine);
  engine.SetFixedRate(50.0f);
  engine.RunFrames(2, 0.02);
  const std::uint64_t stepsBefore = engine.FixedStepCount();
  coil::bench::AllocationScope allocations;
  for (auto _ : state) engine.RunFrame(0.02);
  ReportPerObject(state, allocations.Count());
  if (engine.FixedStepCount() - stepsBefore != static_cast<std::uint64_t>(state.iterations())) state.SkipWithError("not one step per frame");
}
BENCHMARK(BM_FrameWithOneFixedStep);

}  // namespace
BENCHMARK_MAIN();
