// Main-thread cost of queuing sends to a peer that never reads: 16 MiB through
// TcpConnection::Send in sends of one size, against appending the same sends
// to a std::vector, the least that keeping those bytes can cost, in the same
// run. The peer's kernel buffers take a few MiB; the rest waits in the
// connection's send record.
#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/EngineLog.h"
#include "net/tcp/PackageExample.h"
#include "net/tcp/TcpConnection.h"

namespace {

using boost::asio::ip::tcp;
using coil::Zephcore::Bytes;

constexpr std::int64_t kMiB = 1 << 20;

// Accepts connections on loopback and never reads from them.
class NonReadingPeer {
public:
  NonReadingPeer() : m_acceptor(m_context, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {}

  int Port() const { return m_acceptor.local_endpoint().port(); }

  std::unique_ptr<tcp::socket> Accept() {
    auto socket = std::make_unique<tcp::socket>(m_context);
    m_acceptor.accept(*socket);
    return socket;
  }

private:
  boost::asio::io_context m_context;
  tcp::acceptor m_acceptor;
};

void BM_QueueSendsToNonReadingPeer(benchmark::State& state) {
  coil::EngineLog::SetDefaultSinkEnabled(false);
  const Bytes message(static_cast<std::size_t>(state.range(0)), 0x5a);
  const std::size_t sends = static_cast<std::size_t>(state.range(1) * kMiB) / message.size();
  NonReadingPeer peer;
  std::atomic<std::size_t> refused = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto connection = coil::Zephly::Tcp::TcpConnection::Create(std::make_shared<coil::PackageExample>());
    connection->OnError().Add([&](const std::exception_ptr&) { ++refused; });
    connection->Connect("127.0.0.1", peer.Port());
    auto accepted = peer.Accept();
    while (!connection->IsConnected()) std::this_thread::yield();
    state.ResumeTiming();

    for (std::size_t i = 0; i < sends; ++i) connection->Send(message);

    state.PauseTiming();
    connection->Dispose();
    accepted.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sends * message.size()));
  state.counters["refused"] = benchmark::Counter(static_cast<double>(refused.load()));
}

void BM_AppendSendsToVector(benchmark::State& state) {
  const Bytes message(static_cast<std::size_t>(state.range(0)), 0x5a);
  const std::size_t sends = static_cast<std::size_t>(state.range(1) * kMiB) / message.size();
  for (auto _ : state) {
    Bytes queued;
    for (std::size_t i = 0; i < sends; ++i) queued.insert(queued.end(), message.begin(), message.end());
    benchmark::DoNotOptimize(queued.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sends * message.size()));
}

// Send sizes, and 4 or 16 MiB in all: a cost per byte that stays the same at
// four times the bytes is linear.
void SendCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"send", "MiB"});
  for (std::int64_t send : {100, 1024, 65536}) {
    for (std::int64_t mebibytes : {4, 16}) benchmark->Args({send, mebibytes});
  }
  benchmark->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AppendSendsToVector)->Apply(SendCases);
BENCHMARK(BM_QueueSendsToNonReadingPeer)->Apply(SendCases);

}  // namespace
