// Received-byte throughput of a TcpConnection (receive completion, package,
// OnReceiveMessage, a locked queue drained by the benchmark thread) against a
// plain Asio async read loop on the same loopback, for small and large writes.
// With writes of 1 MiB the writer outruns any reader, so the plain loop is the
// receiver's ceiling on this machine.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "LoopbackWriter.h"
#include "PlainAsioReader.h"
#include "net/tcp/PackageExample.h"
#include "net/tcp/TcpConnection.h"

namespace {

using coil::bench::BytesPerIteration;
using coil::bench::LoopbackWriter;
using coil::bench::PlainAsioReader;
using coil::bench::ReportThroughput;
using coil::Zephcore::SharedBytes;

// What a socket component does on the completion threads: queue each message,
// sharing its array.
class LockedQueue {
public:
  // Notifies after the lock is released, so the woken reader does not at once block on the mutex.
  void Push(const SharedBytes& bytes) {
    {
      std::lock_guard lock(m_mutex);
      m_records.push_back(bytes);
    }
    m_ready.notify_one();
  }

  // Blocks until something is queued, so the result holds at least one message. Swapping the whole
  // deque out keeps the lock short however many messages have piled up.
  std::deque<SharedBytes> TakeAll() {
    std::unique_lock lock(m_mutex);
    m_ready.wait(lock, [&] { return !m_records.empty(); });
    std::deque<SharedBytes> taken;
    taken.swap(m_records);
    return taken;
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<SharedBytes> m_records;
};

// Counts bytes rather than messages, since TCP does not keep write boundaries. At write size 100
// an iteration asks for 4194304 bytes: 41943 full writes and one of 4 bytes.
void BM_TcpConnectionReceive(benchmark::State& state) {
  const auto writeSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = BytesPerIteration(writeSize);
  LoopbackWriter sender(writeSize);
  LockedQueue queue;
  auto connection = coil::Zephly::Tcp::TcpConnection::Create(std::make_shared<coil::PackageExample>());
  connection->OnReceiveMessage().Add([&](const SharedBytes& message) { queue.Push(message); });
  // The sender listens from its construction on, so a connection can arrive before Accept, which
  // then blocks until it has one.
  connection->Connect(sender.Endpoint());
  sender.Accept();

  std::size_t records = 0;
  for (auto _ : state) {
    sender.Request(perIteration);
    std::size_t received = 0;
    while (received < perIteration) {
      for (const SharedBytes& record : queue.TakeAll()) {
        received += record.size();
        ++records;
      }
    }
  }
  ReportThroughput(state, perIteration, records);
  connection->Dispose();
}

void BM_PlainAsioReadLoop(benchmark::State& state) {
  const auto writeSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = BytesPerIteration(writeSize);
  PlainAsioReader reader(writeSize);
  for (auto _ : state) reader.Read(perIteration);
  ReportThroughput(state, perIteration, reader.Records());
}

BENCHMARK(BM_PlainAsioReadLoop)->Arg(100)->Arg(16384)->Arg(1 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TcpConnectionReceive)->Arg(100)->Arg(16384)->Arg(1 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
