// Received-byte throughput through the whole socket component: receive
// completion, package, the component's locked queue, and delivery to the
// main thread's consumer during Engine::RunFrame. Compare with
// BM_PlainAsioReadLoop of the same run (NetThroughputBench.cpp), which reads
// the same loopback stream with nothing in between. Also counts the
// allocations per received record, and what one frame's delivery of a full
// queue allocates (expected: nothing). With writes of 1 MiB the writer
// outruns any reader: BM_PlainAsioReadLoop/1048576 is the receiver's ceiling.
//
// SocketCompPairedWithCeiling times the same amount through both in turn,
// each iteration one batch of each, so that load drifting on a busy machine
// weighs on both alike; its ratio is the component's throughput over the
// ceiling's. It also reports the CPU time per MiB of each receiving side:
// the process's, less the main thread's and the writer's.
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
#include "PlainAsioReader.h"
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
using coil::bench::PlainAsioReader;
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

// Frames until `target` bytes in all have been delivered; the main thread
// stays busy, as a game's does between frames. Answers the frames run.
std::size_t FramesUntil(ConnectedScene& scene, std::size_t target) {
  std::size_t frames = 0;
  while (scene.received < target) {
    const std::size_t before = scene.received;
    scene.Frame();
    ++frames;
    if (scene.received == before) std::this_thread::yield();
  }
  return frames;
}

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
    frames += FramesUntil(scene, target);
  }
  const double allocationCount = static_cast<double>(allocations.Count());
  ReportThroughput(state, perIteration, scene.records);
  state.counters["records/frame"] =
      benchmark::Counter(static_cast<double>(scene.records) / static_cast<double>(frames));
  state.counters["allocs/record"] =
      benchmark::Counter(allocationCount / static_cast<double>(scene.records - recordsBefore));
}

void BM_SocketCompPairedWithCeiling(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr std::size_t kWriteSize = 1 << 20;
  const std::size_t perIteration = BytesPerIteration(kWriteSize);
  PlainAsioReader ceiling(kWriteSize);
  ConnectedScene scene(kWriteSize);
  Clock::duration ceilingTime{}, componentTime{};
  // CPU of the process less the main thread's, in each side's turns.
  double ceilingCpu = 0, componentCpu = 0;
  const auto othersCpu = [] {
    return coil::bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - coil::bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  };
  const double ceilingWriterBefore = ceiling.Writer().CpuSeconds();
  const double componentWriterBefore = scene.writer.CpuSeconds();
  std::size_t target = 0;
  for (auto _ : state) {
    const double cpuStart = othersCpu();
    const auto start = Clock::now();
    ceiling.Read(perIteration);
    const auto middle = Clock::now();
    const double cpuMiddle = othersCpu();
    target += perIteration;
    scene.writer.Request(perIteration);
    FramesUntil(scene, target);
    const auto end = Clock::now();
    ceilingTime += middle - start;
    componentTime += end - middle;
    ceilingCpu += cpuMiddle - cpuStart;
    componentCpu += othersCpu() - cpuMiddle;
  }
  while (!ceiling.Writer().Idle() || !scene.writer.Idle()) std::this_thread::yield();
  const double bytes = static_cast<double>(state.iterations() * perIteration);
  const double mebibytes = bytes / (1 << 20);
  state.counters["ceiling_cpu_us/MiB"] =
      (ceilingCpu - (ceiling.Writer().CpuSeconds() - ceilingWriterBefore)) * 1e6 / mebibytes;
  state.counters["component_cpu_us/MiB"] =
      (componentCpu - (scene.writer.CpuSeconds() - componentWriterBefore)) * 1e6 / mebibytes;
  const auto gigabytesPerSecond = [bytes](Clock::duration time) {
    return bytes / std::chrono::duration<double>(time).count() / 1e9;
  };
  state.counters["ceiling_GB/s"] = gigabytesPerSecond(ceilingTime);
  state.counters["component_GB/s"] = gigabytesPerSecond(componentTime);
  state.counters["ratio"] = static_cast<double>(ceilingTime.count()) / static_cast<double>(componentTime.count());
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
  const auto threadCpu = [] { return coil::bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID); };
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
BENCHMARK(BM_SocketCompPairedWithCeiling)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketCompPacedFrames)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketCompDeliverBacklog)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
