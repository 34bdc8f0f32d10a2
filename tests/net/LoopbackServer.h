#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace coil::test {

using namespace std::chrono_literals;

// The accepted end of a loopback connection, driven with plain blocking
// system calls; reads wait at most their time-out and fail by throwing.
class PeerSocket {
public:
  explicit PeerSocket(int fd) : m_fd(fd) {}
  ~PeerSocket();
  PeerSocket(const PeerSocket&) = delete;
  PeerSocket& operator=(const PeerSocket&) = delete;

  void WriteAll(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> ReadExactly(std::size_t count, std::chrono::milliseconds timeout = 10s);
  // Up to max bytes as soon as some arrive; empty at end of stream.
  std::vector<std::uint8_t> ReadSome(std::size_t max, std::chrono::milliseconds timeout = 10s);
  // True when the client's end of stream arrives in time; data before it is discarded.
  bool WaitForEndOfStream(std::chrono::milliseconds timeout = 10s);
  void Close();
  // Closes with a reset instead of an orderly end of stream.
  void Reset();
  int Handle() const { return m_fd; }

private:
  bool WaitReadable(std::chrono::milliseconds timeout);
  int m_fd;
};

// A listening socket on a loopback address and an ephemeral port.
class LoopbackServer {
public:
  explicit LoopbackServer(const std::string& address = "127.0.0.1");
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return m_port; }
  const std::string& Address() const { return m_address; }
  std::unique_ptr<PeerSocket> Accept(std::chrono::milliseconds timeout = 10s);

  static bool Ipv6Available();
  // A port on which nothing listens right now, so a connect to it is refused.
  static int UnusedPort(const std::string& address = "127.0.0.1");

private:
  std::string m_address;
  int m_fd = -1;
  int m_port = 0;
};

}  // namespace coil::test
