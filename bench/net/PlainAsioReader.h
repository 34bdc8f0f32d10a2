#pragma once

// The receiver's ceiling: a plain Asio async read loop on its own thread,
// reading a LoopbackWriter's stream with nothing in between.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "LoopbackWriter.h"

namespace coil::bench {

class PlainAsioReader {
public:
  static constexpr std::size_t kReadSize = 65536;

  explicit PlainAsioReader(std::size_t writeSize) : m_writer(writeSize), m_socket(m_context), m_buffer(kReadSize) {
    m_socket.connect(m_writer.Endpoint());
    m_writer.Accept();
    StartRead();
    m_thread = std::thread([this] { m_context.run(); });
  }

  ~PlainAsioReader() {
    boost::asio::post(m_context, [this] { m_socket.close(); });
    m_thread.join();
  }

  PlainAsioReader(const PlainAsioReader&) = delete;
  PlainAsioReader& operator=(const PlainAsioReader&) = delete;

  // Asks the writer for `bytes` more and waits until they have been read.
  void Read(std::size_t bytes) {
    std::unique_lock lock(m_mutex);
    m_target += bytes;
    m_writer.Request(bytes);
    m_reached.wait(lock, [&] { return m_received >= m_target; });
  }

  LoopbackWriter& Writer() { return m_writer; }

  // Completed reads so far.
  std::size_t Records() {
    std::lock_guard lock(m_mutex);
    return m_records;
  }

private:
  void StartRead() {
    m_socket.async_read_some(boost::asio::buffer(m_buffer),
                             [this](const boost::system::error_code& error, std::size_t n) { OnRead(error, n); });
  }

  void OnRead(const boost::system::error_code& error, std::size_t n) {
    if (error) return;
    {
      std::lock_guard lock(m_mutex);
      m_received += n;
      ++m_records;
      if (m_received >= m_target) m_reached.notify_one();
    }
    StartRead();
  }

  LoopbackWriter m_writer;
  boost::asio::io_context m_context;
  boost::asio::ip::tcp::socket m_socket;
  std::vector<std::uint8_t> m_buffer;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_reached;
  std::size_t m_received = 0;
  std::size_t m_target = 0;
  std::size_t m_records = 0;
};

}  // namespace coil::bench
