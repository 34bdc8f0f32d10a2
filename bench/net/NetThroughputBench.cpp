// Received-byte throughput of a TcpConnection (receive completion, package,
// OnReceiveMessage, a locked queue drained by the benchmark thread) against a
// plain Asio async read loop on the same loopback, for small and large writes.
#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/tcp/PackageExample.h"
#include "net/tcp/TcpConnection.h"

namespace {

using boost::asio::ip::tcp;
using coil::Zephcore::Bytes;
using coil::Zephcore::SharedBytes;

constexpr std::size_t ReadSize = 65536;

std::size_t BytesPerIteration(std::size_t writeSize) { return writeSize >= 16384 ? (64u << 20) : (4u << 20); }

// The server end: accepts one connection, then writes the requested number of
// bytes in writes of a fixed size whenever the benchmark asks.
class Sender {
public:
  explicit Sender(std::size_t writeSize)
      : m_acceptor(m_context, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)),
        m_writeSize(writeSize) {}

  ~Sender() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  tcp::endpoint Endpoint() const { return m_acceptor.local_endpoint(); }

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

private:
  void Run() {
    const Bytes chunk(m_writeSize, 0x5a);
    for (;;) {
      std::size_t toSend = 0;
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_stop || m_pending > 0; });
        if (m_stop) return;
        toSend = m_pending;
        m_pending = 0;
      }
      boost::system::error_code error;
      while (toSend > 0 && !error) {
        const std::size_t now = std::min(toSend, m_writeSize);
        boost::asio::write(*m_peer, boost::asio::buffer(chunk.data(), now), error);
        toSend -= now;
      }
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
  bool m_stop = false;
};

// What a socket component does on the completion threads: queue each message,
// sharing its array.
class LockedQueue {
public:
  void Push(const SharedBytes& bytes) {
    {
      std::lock_guard lock(m_mutex);
      m_records.push_back(bytes);
    }
    m_ready.notify_one();
  }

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

void Report(benchmark::State& state, std::size_t perIteration, std::size_t records) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.counters["bytes/record"] =
      benchmark::Counter(static_cast<double>(state.iterations() * perIteration) / static_cast<double>(records));
}

void BM_TcpConnectionReceive(benchmark::State& state) {
  const auto writeSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = BytesPerIteration(writeSize);
  Sender sender(writeSize);
  LockedQueue queue;
  auto connection = coil::Zephly::Tcp::TcpConnection::Create(std::make_shared<coil::PackageExample>());
  connection->OnReceiveMessage().Add([&](const SharedBytes& message) { queue.Push(message); });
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
  Report(state, perIteration, records);
  connection->Dispose();
}

void BM_PlainAsioReadLoop(benchmark::State& state) {
  const auto writeSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = BytesPerIteration(writeSize);
  Sender sender(writeSize);
  boost::asio::io_context context;
  tcp::socket socket(context);
  socket.connect(sender.Endpoint());
  sender.Accept();

  std::vector<std::uint8_t> buffer(ReadSize);
  std::mutex mutex;
  std::condition_variable reached;
  std::size_t received = 0;
  std::size_t target = 0;
  std::size_t records = 0;
  std::function<void(const boost::system::error_code&, std::size_t)> onRead =
      [&](const boost::system::error_code& error, std::size_t n) {
        if (error) return;
        {
          std::lock_guard lock(mutex);
          received += n;
          ++records;
          if (received >= target) reached.notify_one();
        }
        socket.async_read_some(boost::asio::buffer(buffer), onRead);
      };
  socket.async_read_some(boost::asio::buffer(buffer), onRead);
  std::thread io([&] { context.run(); });

  for (auto _ : state) {
    std::unique_lock lock(mutex);
    target += perIteration;
    sender.Request(perIteration);
    reached.wait(lock, [&] { return received >= target; });
  }
  Report(state, perIteration, records);
  boost::asio::post(context, [&] { socket.close(); });
  io.join();
}

BENCHMARK(BM_PlainAsioReadLoop)->Arg(100)->Arg(16384)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TcpConnectionReceive)->Arg(100)->Arg(16384)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
