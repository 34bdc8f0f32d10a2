// Received-byte throughput of a TcpConnection (receive completion, package,
// OnReceiveMessage, a locked queue drained by the benchmark thread) against a
// plain Asio async read loop on the same loopback, for small and large writes.
// With writes of 1 MiB the writer outruns any reader, so the plain loop is the
// receiver's ceiling on this machine.
#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "LoopbackWriter.h"
#include "net/tcp/PackageExample.h"
#include "net/tcp/TcpConnection.h"

namespace {

using boost::asio::ip::tcp;
using coil::bench::BytesPerIteration;
using coil::bench::LoopbackWriter;
using coil::bench::ReportThroughput;
using coil::Zephcore::SharedBytes;

constexpr std::size_t ReadSize = 65536;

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

void BM_TcpConnectionReceive(benchmark::State& state) {
  const auto writeSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = BytesPerIteration(writeSize);
  LoopbackWriter sender(writeSize);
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
  ReportThroughput(state, perIteration, records);
  connection->Dispose();
}

void BM_PlainAsioReadLoop(benchmark::State& state) {
  const auto writeSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = BytesPerIteration(writeSize);
  LoopbackWriter sender(writeSize);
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
  ReportThroughput(state, perIteration, records);
  boost::asio::post(context, [&] { socket.close(); });
  io.join();
}

BENCHMARK(BM_PlainAsioReadLoop)->Arg(100)->Arg(16384)->Arg(1 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TcpConnectionReceive)->Arg(100)->Arg(16384)->Arg(1 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
