/*
 * Provides the far end of a TCP connection for tests, using blocking POSIX sockets with poll for
 * timeouts. The server binds to a port chosen by the system, and Accept wraps each incoming
 * connection in a PeerSocket that owns its descriptor. Reads wait in WaitReadable before calling
 * recv, so a silent peer ends in an exception or false instead of a hang. Failed system calls are
 * mostly reported through Fail as exceptions.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace coil::test {
namespace {

// Reads errno, so it must come right after the failed call, before anything else can change it.
[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// A colon marks the address as IPv6. Only numeric addresses are accepted, as inet_pton resolves no
// host names. The returned size is that of the structure filled in, which bind needs along with
// the larger storage.
socklen_t MakeAddress(const std::string& address, int port, sockaddr_storage& storage) {
  std::memset(&storage, 0, sizeof storage);
  if (address.find(':') == std::string::npos) {
    auto* in = reinterpret_cast<sockaddr_in*>(&storage);
    in->sin_family = AF_INET;
    in->sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, address.c_str(), &in->sin_addr) != 1) throw std::invalid_argument(address);
    return sizeof(sockaddr_in);
  }
  auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
  in6->sin6_family = AF_INET6;
  in6->sin6_port = htons(static_cast<std::uint16_t>(port));
  if (::inet_pton(AF_INET6, address.c_str(), &in6->sin6_addr) != 1) throw std::invalid_argument(address);
  return sizeof(sockaddr_in6);
}

// After a bind to port 0, getsockname is the way to learn which port the system picked.
int BoundPort(int fd) {
  sockaddr_storage storage{};
  socklen_t size = sizeof storage;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &size) != 0) Fail("getsockname");
  if (storage.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
  return ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
}

}  // namespace

PeerSocket::~PeerSocket() { Close(); }

void PeerSocket::Close() {
  if (m_fd >= 0) ::close(m_fd);
  // Clearing the descriptor makes a second Close, or the destructor after Close, do nothing;
  // otherwise it could close a reused descriptor number.
  m_fd = -1;
}

void PeerSocket::Reset() {
  // Lingering switched on with a time of zero makes close abort the connection with a reset
  // instead of an orderly end of stream.
  const linger abort{1, 0};
  ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  Close();
}

bool PeerSocket::WaitReadable(std::chrono::milliseconds timeout) {
  pollfd readable{m_fd, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&readable, 1, static_cast<int>(timeout.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) Fail("poll");
    // Readable also covers end of stream and socket errors, so the recv that follows has to tell
    // these apart from data.
    return ready > 0;
  }
}

void PeerSocket::WriteAll(std::span<const std::uint8_t> bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may accept only part of the data, so the loop continues from what was sent.
    // MSG_NOSIGNAL turns a closed connection into an error instead of a signal that would end the
    // test process.
    const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("send");
    sent += static_cast<std::size_t>(n);
  }
}

std::vector<std::uint8_t> PeerSocket::ReadSome(std::size_t max, std::chrono::milliseconds timeout) {
  if (!WaitReadable(timeout)) throw std::runtime_error("peer: nothing arrived in time");
  std::vector<std::uint8_t> bytes(max);
  ssize_t n;
  do {
    n = ::recv(m_fd, bytes.data(), bytes.size(), 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) Fail("recv");
  // Shrinks to what arrived, which may be less than max. For a nonzero max, an empty result means
  // that the peer closed its side.
  bytes.resize(static_cast<std::size_t>(n));
  return bytes;
}

std::vector<std::uint8_t> PeerSocket::ReadExactly(std::size_t count, std::chrono::milliseconds timeout) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(count);
  // One deadline covers all the parts, so data trickling in cannot extend the wait. Less than a
  // millisecond left is cut to 0 and counts as expired.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (bytes.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("peer: only " + std::to_string(bytes.size()) + " of " +
                                                    std::to_string(count) + " bytes arrived in time");
    // Asks only for the missing bytes, so anything after them stays in the socket for the next
    // read.
    std::vector<std::uint8_t> part = ReadSome(count - bytes.size(), left);
    if (part.empty()) throw std::runtime_error("peer: end of stream after " + std::to_string(bytes.size()) + " bytes");
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  return bytes;
}

bool PeerSocket::WaitForEndOfStream(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(left)) return false;
    // Data that arrives before the end is read and dropped, since the end of stream only shows
    // once everything ahead of it is consumed.
    std::uint8_t scratch[4096];
    const ssize_t n = ::recv(m_fd, scratch, sizeof scratch, 0);
    if (n == 0) return true;
    // A reset counts as the end too. After data or an interrupted call the loop goes on with the
    // time left.
    if (n < 0 && errno != EINTR) return errno == ECONNRESET;
  }
}

LoopbackServer::LoopbackServer(const std::string& address) : m_address(address) {
  sockaddr_storage storage{};
  const socklen_t size = MakeAddress(address, 0, storage);
  m_fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_fd < 0) Fail("socket");
  const int on = 1;
  ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(m_fd, reinterpret_cast<sockaddr*>(&storage), size) != 0) Fail("bind");
  if (::listen(m_fd, 16) != 0) Fail("listen");
  // Port 0 was requested, so the real number is known only after bind.
  m_port = BoundPort(m_fd);
}

LoopbackServer::~LoopbackServer() {
  if (m_fd >= 0) ::close(m_fd);
}

std::unique_ptr<PeerSocket> LoopbackServer::Accept(std::chrono::milliseconds timeout) {
  pollfd readable{m_fd, POLLIN, 0};
  if (::poll(&readable, 1, static_cast<int>(timeout.count())) <= 0) {
    throw std::runtime_error("server: no connection arrived in time");
  }
  const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) Fail("accept");
  // Turns off Nagle's algorithm, so small writes from the peer are not held back to be merged.
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return std::make_unique<PeerSocket>(fd);
}

bool LoopbackServer::Ipv6Available() {
  try {
    // Binding a real server to the IPv6 loopback address is the test itself; the probe closes its
    // socket on return.
    LoopbackServer probe("::1");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The socket is bound but never listens, and closing it frees the port again. The number is not
// reserved, so another process could take it before the caller uses it.
int LoopbackServer::UnusedPort(const std::string& address) {
  sockaddr_storage storage{};
  const socklen_t size = MakeAddress(address, 0, storage);
  const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) Fail("socket");
  if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), size) != 0) {
    ::close(fd);
    Fail("bind");
  }
  const int port = BoundPort(fd);
  ::close(fd);
  return port;
}

}  // namespace coil::test
