// Received-byte throughput through the whole socket component: receive
// completion, package, the component's locked queue, and delivery to the
// main thread's consumer during Engine::RunFrame. Compare with
// BM_PlainAsioReadLoop of the same run (NetThroughputBench.cpp), which reads
// the same loopback stream with nothing in between. Also counts the
// allocations per received record, and what one frame's delivery of a full
// queue allocates (expected: nothing). With writes of 1 MiB the writer
// outruns any reader: BM_PlainAsioReadLoop/1048576 is the receiver's ceiling.
//
// SocketCompPacedFrames runs frames at 60 per second, as a game does, rather
// than as fast as they go, and reports the main thread's CPU time per
// delivered MiB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "LoopbackWriter.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "net/NetComponents.h"
#include "net/SocketComp.h"
#include "net/tcp/PackageExample.h"
#include "support/AllocationCounter.h"

namespace {

using coil::bench::BytesPerIteration;
using coil::bench::LoopbackWriter;
using coil::bench::ReportThroughput;
using coil::Zephcore::Bytes;

// An engine with "RUV" and the live socket component connected to a writer;
// the consumer counts what the frames deliver.
struct ConnectedScene {
  explicit ConnectedScene(std::size_t writeSize) : writer(writeSize) {
    coil::EngineLog::SetDefaultSinkEnabled(false);
    coil::RegisterNetComponents();
    engine.CreateNode("RUV")->SetPersistent();
    component = coil::SocketComp::CreateSocket();
    component->SetPackage(std::make_shared<coil::PackageExample>());
    component->OnReceiveMessage([this](const Bytes& message) {
      received += message.size();
      ++records;
    });
    component->Connect("127.0.0.1", writer.Port());
    writer.Accept();
    // The engine's first frames size its own lists.
    for (int i = 0; i < 3; ++i) Frame();
  }

  void Frame() { engine.RunFrame(1.0 / 60); }

  coil::Engine engine;
  LoopbackWriter writer;
  coil::SocketComp* component = nullptr;
  std::size_t received = 0;
  std::size_t records = 0;
};

void BM_SocketCompReceive(benchmark::State& state) {
  const auto writeSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = BytesPerIteration(writeSize);
  ConnectedScene scene(writeSize);
  std::size_t target = 0;
  std::size_t frames = 0;
  const std::size_t recordsBefore = scene.records;
  // Every thread's allocations: the receive path's on the I/O threads, and
  // the frames' (expected: none).
  coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    target += perIteration;
    scene.writer.Request(perIteration);
    // The main thread stays busy, as a game's does between frames.
    while (scene.received < target) {
      const std::size_t before = scene.received;
      scene.Frame();
      ++frames;
      if (scene.received == before) std::this_thread::yield();
    }
  }
  const double allocationCount = static_cast<double>(allocations.Count());
  ReportThroughput(state, perIteration, scene.records);
  state.counters["records/frame"] =
      benchmark::Counter(static_cast<double>(scene.records) / static_cast<double>(frames));
  state.counters["allocs/record"] =
      benchmark::Counter(allocationCount / static_cast<double>(scene.records - recordsBefore));
}

// One frame delivering a paused backlog of records: the allocations of the
// delivery itself, apart from the records' own bytes made by the producers.
void BM_SocketCompDeliverBacklog(benchmark::State& state) {
  constexpr std::size_t kWriteSize = 100;
  constexpr std::size_t kBacklogBytes = 1000 * kWriteSize;
  ConnectedScene scene(kWriteSize);
  std::uint64_t allocations = 0;
  std::size_t delivered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.component->SetPause(true);
    const std::size_t target = scene.received + kBacklogBytes;
    scene.writer.Request(kBacklogBytes);
    // Everything written and queued, then a moment for the last receive.
    std::size_t queued = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const std::size_t now = scene.component->PendingCount();
      if (scene.writer.Idle() && now == queued && now > 0) break;
      queued = now;
    }
    scene.component->SetPause(false);
    const std::size_t recordsBefore = scene.records;
    state.ResumeTiming();
    coil::bench::AllocationScope scope;
    scene.Frame();
    allocations += scope.Count();
    state.PauseTiming();
    delivered += scene.records - recordsBefore;
    while (scene.received < target) scene.Frame();
    state.ResumeTiming();
  }
  state.counters["records/frame"] =
      benchmark::Counter(static_cast<double>(delivered) / static_cast<double>(state.iterations()));
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Frames paced at 60 per second while the writer streams: the main thread's
// CPU time per delivered MiB (the frames' own work included, which with an
// empty scene is next to nothing).
void BM_SocketCompPacedFrames(benchmark::State& state) {
  constexpr std::size_t kWriteSize = 1 << 20;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  const std::size_t perIteration = BytesPerIteration(kWriteSize);
  ConnectedScene scene(kWriteSize);
  std::size_t target = 0;
  std::size_t frames = 0;
  const auto threadCpu = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  const double cpuBefore = threadCpu();
  auto next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    target += perIteration;
    scene.writer.Request(perIteration);
    while (scene.received < target) {
      scene.Frame();
      ++frames;
      next += kFrame;
      std::this_thread::sleep_until(next);
    }
  }
  const double cpu = threadCpu() - cpuBefore;
  const double mebibytes = static_cast<double>(state.iterations() * perIteration) / (1 << 20);
  ReportThroughput(state, perIteration, scene.records);
  state.counters["main_cpu_us/MiB"] = benchmark::Counter(cpu * 1e6 / mebibytes);
  state.counters["records/frame"] =
      benchmark::Counter(static_cast<double>(scene.records) / static_cast<double>(frames));
}

BENCHMARK(BM_SocketCompReceive)->Arg(100)->Arg(16384)->Arg(1 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketCompPacedFrames)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketCompDeliverBacklog)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
