#pragma once

// What the receive-throughput benchmarks share: the writing end of the
// loopback stream, how much one iteration reads, and the counters.
#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace coil::bench {

// CPU seconds of a clock such as CLOCK_THREAD_CPUTIME_ID.
inline double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Bytes per iteration: enough for a steady rate at either write size.
inline std::size_t BytesPerIteration(std::size_t writeSize) {
  return writeSize >= 16384 ? (64u << 20) : (4u << 20);
}

// The server end: accepts one connection, then writes the requested number of
// bytes in writes of a fixed size, on its own thread, whenever asked.
class LoopbackWriter {
public:
  using tcp = boost::asio::ip::tcp;

  explicit LoopbackWriter(std::size_t writeSize)
      : m_acceptor(m_context, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)), m_writeSize(writeSize) {}

  ~LoopbackWriter() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  tcp::endpoint Endpoint() const { return m_acceptor.local_endpoint(); }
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

  // The writing thread's CPU time so far, up to its last finished request.
  double CpuSeconds() const { return m_cpu.load(std::memory_order_relaxed); }

  // True once every requested byte has been written.
  bool Idle() {
    std::lock_guard lock(m_mutex);
    return m_pending == 0 && !m_writing;
  }

private:
  void Run() {
    const std::vector<std::uint8_t> chunk(m_writeSize, 0x5a);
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
      m_cpu.store(coil::bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID), std::memory_order_relaxed);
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
  std::atomic<double> m_cpu{0};
};

// Bytes per second, records per second and bytes per record of a run that
// read perIteration bytes each iteration in records records.
inline void ReportThroughput(benchmark::State& state, std::size_t perIteration, std::size_t records) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.counters["bytes/record"] =
      benchmark::Counter(static_cast<double>(state.iterations() * perIteration) / static_cast<double>(records));
}

}  // namespace coil::bench
