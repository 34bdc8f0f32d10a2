// Scrolling a 10,000-item scroll list end to end, one engine frame per step:
// the content moves, the scroll view raises its value change, the list
// recycles. The pool must create and destroy no node, allocate nothing once
// warm, and rebind at most one row (cc items) per scroll event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "support/AllocationCounter.h"
#include "ui/ScrollListFixture.h"

namespace coil {
namespace {

constexpr int kItems = 10000;
constexpr float kStep = 37.0f;  // less than a row per frame, so the pool keeps up

test::ScrollListRig::Options Column() {
  test::ScrollListRig::Options options;
  options.across = 1;
  options.spacing = {0.0f, 0.0f};
  options.viewport = {100.0f, 600.0f};
  return options;
}

void BM_ScrollListEndToEnd(benchmark::State& state) {
  test::ScrollListRig rig(Column());
  rig.list->SetViewRowOrCol(7);
  rig.SetData(kItems);
  const float end = rig.list->MaxCanMoveSize();
  float offset = 0.0f;
  float direction = 1.0f;
  const auto step = [&] {
    offset = std::clamp(offset + direction * kStep, 0.0f, end);
    if (offset == end || offset == 0.0f) direction = -direction;
    rig.contentRect->SetAnchoredPosition({0.0f, offset});
    rig.engine.RunFrame(test::ScrollListRig::kFrameSeconds);
  };
  // Warm up: once down and back, so every list has reached its capacity.
  const int warmSteps = 2 * static_cast<int>(end / kStep) + 4;
  for (int i = 0; i < warmSteps; ++i) step();

  const std::size_t nodes = rig.engine.NodeCount();
  std::uint64_t maxRebinds = 0;
  std::uint64_t events = 0;
  const std::uint64_t movesBefore = rig.list->RowMoves();
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    const std::uint64_t before = rig.list->Bindings();
    step();
    maxRebinds = std::max(maxRebinds, rig.list->Bindings() - before);
    ++events;
  }
  const std::uint64_t allocated = allocations.Count();
  const auto perRow = static_cast<std::uint64_t>(rig.grid->ConstraintCount());
  state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(events));
  state.counters["max_rebinds_per_step"] = static_cast<double>(maxRebinds);
  state.counters["rows_moved"] = static_cast<double>(rig.list->RowMoves() - movesBefore);
  state.counters["node_delta"] = static_cast<double>(rig.engine.NodeCount()) - static_cast<double>(nodes);
  if (allocated != 0) state.SkipWithError("scrolling allocated");
  if (rig.engine.NodeCount() != nodes) state.SkipWithError("scrolling created or destroyed nodes");
  if (maxRebinds > perRow) state.SkipWithError("more than one row rebound by one scroll event");
}
BENCHMARK(BM_ScrollListEndToEnd);

// The same measured against moving the same rectangles by hand: what the
// recycling step costs on top of moving the content.
void BM_ScrollContentOnly(benchmark::State& state) {
  test::ScrollListRig rig(Column());
  rig.list->SetViewRowOrCol(7);
  rig.SetData(kItems);
  float offset = 0.0f;
  for (auto _ : state) {
    offset = offset >= 2000.0f ? 0.0f : offset + kStep;
    rig.contentRect->SetAnchoredPosition({0.0f, offset});
    benchmark::DoNotOptimize(rig.contentRect->GetNode().Position());
  }
}
BENCHMARK(BM_ScrollContentOnly);

}  // namespace
}  // namespace coil

BENCHMARK_MAIN();
