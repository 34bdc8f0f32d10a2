#include "support/StalledListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace coil::test {
namespace {

// With a backlog of 0 the accept queue holds one connection; the second
// filler's SYN is dropped already, which shows the queue is full.
constexpr int kBacklog = 0;
constexpr int kFillers = 2;
constexpr int kConnectWaitMilliseconds = 2000;

}  // namespace

StalledListener::StalledListener() {
  m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (m_listener < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, kBacklog) != 0) {
    ::close(m_listener);
    throw std::runtime_error("cannot listen on loopback");
  }
  socklen_t length = sizeof address;
  ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
  m_port = ntohs(address.sin_port);
  for (int i = 0; i < kFillers; ++i) {
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ::fcntl(filler, F_SETFL, O_NONBLOCK);
    ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    m_fillers.push_back(filler);
  }
  // The first filler completes its handshake and fills the queue.
  pollfd connected{m_fillers.front(), POLLOUT, 0};
  if (::poll(&connected, 1, kConnectWaitMilliseconds) != 1) {
    throw std::runtime_error("the first connection to the stalled listener did not complete");
  }
}

StalledListener::~StalledListener() {
  for (int filler : m_fillers) ::close(filler);
  ::close(m_listener);
}

std::string StalledListener::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace coil::test
