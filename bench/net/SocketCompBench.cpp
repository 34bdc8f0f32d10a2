// Received-byte throughput through the whole socket component: receive
// completion, package, the component's locked queue, and delivery to the
// main thread's consumer during Engine::RunFrame. Compare with
// BM_PlainAsioReadLoop of the same run (NetThroughputBench.cpp), which reads
// the same loopback stream with nothing in between. Also counts what one
// frame's delivery of a full queue allocates (expected: nothing).
#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "net/NetComponents.h"
#include "net/SocketComp.h"
#include "net/tcp/PackageExample.h"
#include "support/AllocationCounter.h"

namespace {

using boost::asio::ip::tcp;
using coil::Zephcore::Bytes;

std::size_t BytesPerIteration(std::size_t writeSize) { return writeSize >= 16384 ? (64u << 20) : (4u << 20); }

// The server end: accepts one connection, then writes the requested number of
// bytes in writes of a fixed size on its own thread.
class StreamWriter {
public:
  explicit StreamWriter(std::size_t writeSize)
      : m_acceptor(m_context, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)), m_writeSize(writeSize) {}

  ~StreamWriter() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  int Port() const { return m_acceptor.local_endpoint().port(); }

  void Accept() {
    m_peer = std::make_unique<tcp::socket>(m_context);
    m_acceptor.accept(*m_peer);
    m_peer->set_option(tcp::no_delay(true));
    m_thread = std::thread([this] { Run(); });
  }

  void Request(std::size_t bytes) {
    {
      std::lock_guard lock(m_mutex);
      m_pending += bytes;
    }
    m_wake.notify_all();
  }

  // True once every requested byte has been written.
  bool Idle() {
    std::lock_guard lock(m_mutex);
    return m_pending == 0 && !m_writing;
  }

private:
  void Run() {
    const Bytes chunk(m_writeSize, 0x5a);
    for (;;) {
      std::size_t toSend = 0;
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_stop || m_pending > 0; });
        if (m_stop) return;
        toSend = std::exchange(m_pending, 0);
        m_writing = true;
      }
      boost::system::error_code error;
      while (toSend > 0 && !error) {
        const std::size_t now = std::min(toSend, m_writeSize);
        boost::asio::write(*m_peer, boost::asio::buffer(chunk.data(), now), error);
        toSend -= now;
      }
      std::lock_guard lock(m_mutex);
      m_writing = false;
      if (error) return;
    }
  }

  boost::asio::io_context m_context;
  tcp::acceptor m_acceptor;
  std::unique_ptr<tcp::socket> m_peer;
  std::size_t m_writeSize;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::size_t m_pending = 0;
  bool m_writing = false;
  bool m_stop = false;
};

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
  StreamWriter writer;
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
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(scene.records), benchmark::Counter::kIsRate);
  state.counters["bytes/record"] = benchmark::Counter(static_cast<double>(scene.received) /
                                                      static_cast<double>(scene.records));
  state.counters["records/frame"] =
      benchmark::Counter(static_cast<double>(scene.records) / static_cast<double>(frames));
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

BENCHMARK(BM_SocketCompReceive)->Arg(100)->Arg(16384)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketCompDeliverBacklog)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
