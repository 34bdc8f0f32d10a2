// A peer that stops reading, from the sender's side.
//
// Queuing: the main-thread cost of TcpConnection::Send of 4 or 16 MiB in sends
// of one size to a peer that never reads, against appending the same sends to
// a std::vector, the least that keeping those bytes can cost. The peer's
// kernel buffers take a few MiB; the rest waits in the connection's send
// record. A cost per byte that stays the same at four times the bytes is
// linear.
//
// Draining: the peer then reads everything; the time until every send is
// confirmed, against a plain socket writing the same bytes to a reading peer.
#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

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

// Accepts connections on loopback; reads only when asked.
class Peer {
public:
  Peer() : m_acceptor(m_context, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {}

  int Port() const { return m_acceptor.local_endpoint().port(); }
  tcp::endpoint Endpoint() const { return m_acceptor.local_endpoint(); }

  std::unique_ptr<tcp::socket> Accept() {
    auto socket = std::make_unique<tcp::socket>(m_context);
    m_acceptor.accept(*socket);
    return socket;
  }

  boost::asio::io_context& Context() { return m_context; }

private:
  boost::asio::io_context m_context;
  tcp::acceptor m_acceptor;
};

void ReadAll(tcp::socket& socket, std::size_t bytes) {
  std::vector<std::uint8_t> buffer(1 << 16);
  while (bytes > 0) {
    const std::size_t part = std::min(bytes, buffer.size());
    boost::asio::read(socket, boost::asio::buffer(buffer.data(), part));
    bytes -= part;
  }
}

// A connection to the peer that has queued the given sends, and the count of
// bytes its send completions have confirmed.
struct QueuedConnection {
  QueuedConnection(Peer& peer, const Bytes& message, std::size_t sends)
      : connection(coil::Zephly::Tcp::TcpConnection::Create(std::make_shared<coil::PackageExample>())) {
    connection->OnError().Add([this](const std::exception_ptr&) { ++refused; });
    connection->OnSendBytes().Add([this](const Bytes& bytes) { confirmed += bytes.size(); });
    connection->Connect("127.0.0.1", peer.Port());
    accepted = peer.Accept();
    while (!connection->IsConnected()) std::this_thread::yield();
    for (std::size_t i = 0; i < sends; ++i) Send(message);
  }
  ~QueuedConnection() { connection->Dispose(); }

  void Send(const Bytes& message) { connection->Send(message); }

  std::shared_ptr<coil::Zephly::Tcp::TcpConnection> connection;
  std::unique_ptr<tcp::socket> accepted;
  std::atomic<std::size_t> refused = 0;
  std::atomic<std::size_t> confirmed = 0;
};

struct Sends {
  explicit Sends(const benchmark::State& state)
      : message(static_cast<std::size_t>(state.range(0)), 0x5a),
        count(static_cast<std::size_t>(state.range(1) * kMiB) / message.size()) {}
  std::size_t Bytes() const { return count * message.size(); }

  const coil::Zephcore::Bytes message;
  const std::size_t count;
};

void BM_QueueSendsToNonReadingPeer(benchmark::State& state) {
  coil::EngineLog::SetDefaultSinkEnabled(false);
  const Sends sends(state);
  Peer peer;
  std::size_t refused = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto queued = std::make_unique<QueuedConnection>(peer, sends.message, 0);
    state.ResumeTiming();

    for (std::size_t i = 0; i < sends.count; ++i) queued->Send(sends.message);

    state.PauseTiming();
    refused += queued->refused;
    queued.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sends.Bytes()));
  state.counters["refused"] = benchmark::Counter(static_cast<double>(refused));
}

void BM_AppendSendsToVector(benchmark::State& state) {
  const Sends sends(state);
  for (auto _ : state) {
    coil::Zephcore::Bytes queued;
    for (std::size_t i = 0; i < sends.count; ++i) {
      queued.insert(queued.end(), sends.message.begin(), sends.message.end());
    }
    benchmark::DoNotOptimize(queued.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sends.Bytes()));
}

void BM_DrainQueuedSends(benchmark::State& state) {
  coil::EngineLog::SetDefaultSinkEnabled(false);
  const Sends sends(state);
  Peer peer;
  for (auto _ : state) {
    state.PauseTiming();
    auto queued = std::make_unique<QueuedConnection>(peer, sends.message, sends.count);
    state.ResumeTiming();

    ReadAll(*queued->accepted, sends.Bytes());
    while (queued->confirmed < sends.Bytes()) std::this_thread::yield();

    state.PauseTiming();
    queued.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sends.Bytes()));
}

void BM_PlainSocketToReadingPeer(benchmark::State& state) {
  const Sends sends(state);
  Peer peer;
  const coil::Zephcore::Bytes all(sends.Bytes(), 0x5a);
  for (auto _ : state) {
    state.PauseTiming();
    boost::asio::io_context context;
    tcp::socket socket(context);
    socket.connect(peer.Endpoint());
    auto accepted = peer.Accept();
    state.ResumeTiming();

    std::thread writer([&] { boost::asio::write(socket, boost::asio::buffer(all)); });
    ReadAll(*accepted, all.size());
    writer.join();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sends.Bytes()));
}

void SendCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"send", "MiB"});
  for (std::int64_t send : {100, 1024, 65536}) {
    for (std::int64_t mebibytes : {4, 16}) benchmark->Args({send, mebibytes});
  }
  benchmark->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AppendSendsToVector)->Apply(SendCases);
BENCHMARK(BM_QueueSendsToNonReadingPeer)->Apply(SendCases);
BENCHMARK(BM_PlainSocketToReadingPeer)->Args({65536, 16})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrainQueuedSends)->Apply(SendCases);

}  // namespace
