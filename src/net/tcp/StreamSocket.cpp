#include "net/tcp/StreamSocket.h"

#include <boost/asio/write.hpp>

#if defined(__linux__)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

#include <utility>

#include "net/tcp/IoService.h"

namespace coil::Zephly::Tcp {

StreamSocket::StreamSocket(const boost::asio::ip::tcp& protocol) : m_socket(IoService::Context()) {
  m_socket.open(protocol);
}

StreamSocket::~StreamSocket() {
  boost::system::error_code ignored;
  m_socket.close(ignored);
}

bool StreamSocket::IsOpen() const {
  std::lock_guard lock(m_mutex);
  return m_socket.is_open();
}

bool StreamSocket::WasReset() const {
#if defined(__linux__)
  std::lock_guard lock(m_mutex);
  if (!m_socket.is_open()) return false;
  tcp_info info{};
  socklen_t length = sizeof info;
  auto& socket = const_cast<boost::asio::ip::tcp::socket&>(m_socket);
  if (::getsockopt(socket.native_handle(), IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return false;
  // A peer's end of stream leaves the socket waiting for its own close; a
  // reset closes it at once.
  return info.tcpi_state == TCP_CLOSE;
#else
  return false;
#endif
}

void StreamSocket::AsyncConnect(const Endpoint& endpoint, ConnectHandler handler) {
  std::lock_guard lock(m_mutex);
  m_socket.async_connect(endpoint, [self = shared_from_this(), handler = std::move(handler)](const boost::system::error_code& error) {
    if (!error) self->m_connected.store(true, std::memory_order_release);
    handler(error);
  });
}

void StreamSocket::AsyncSend(std::shared_ptr<const Zephcore::Bytes> data, std::size_t offset, std::size_t length,
                             TransferHandler handler) {
  std::lock_guard lock(m_mutex);
  if (!m_socket.is_open() || !Connected()) {
    throw boost::system::system_error(boost::asio::error::not_connected, "send");
  }
  m_sends.push_back(PendingSend{std::move(data), offset, length, std::move(handler)});
  if (!m_sending) StartNextSendLocked();
}

void StreamSocket::StartNextSendLocked() {
  m_sending = true;
  const PendingSend& next = m_sends.front();
  boost::asio::async_write(
      m_socket, boost::asio::buffer(next.data->data() + next.offset, next.length),
      [self = shared_from_this()](const boost::system::error_code& error, std::size_t transferred) {
        self->OnSendDone(error, transferred);
      });
}

void StreamSocket::OnSendDone(const boost::system::error_code& error, std::size_t transferred) {
  TransferHandler handler;
  {
    std::lock_guard lock(m_mutex);
    handler = std::move(m_sends.front().handler);
    m_sends.pop_front();
  }
  // The next write starts only after this one's handler has run, so handlers
  // run one at a time in the order the sends were made (m_sending stays set
  // meanwhile, and sends made by the handler just queue).
  handler(error, transferred);
  if (error) m_connected.store(false, std::memory_order_release);
  std::lock_guard lock(m_mutex);
  if (m_sends.empty()) {
    m_sending = false;
  } else {
    StartNextSendLocked();
  }
}

void StreamSocket::Shutdown() {
  std::lock_guard lock(m_mutex);
  // Before the shutdown wakes a pending receive with an end of stream, so that
  // its completion does not take the client's own shutdown for a peer close.
  m_connected.store(false, std::memory_order_release);
  boost::system::error_code error;
  m_socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, error);
  // A peer that reset the connection has already ended it: nothing is left to shut down.
  if (error && error != boost::asio::error::not_connected) throw boost::system::system_error(error, "shutdown");
}

void StreamSocket::Close() {
  std::lock_guard lock(m_mutex);
  m_connected.store(false, std::memory_order_release);
  m_socket.close();
}

StreamSocket::Endpoint StreamSocket::RemoteEndpoint() const {
  std::lock_guard lock(m_mutex);
  return m_socket.remote_endpoint();
}

StreamSocket::Endpoint StreamSocket::LocalEndpoint() const {
  std::lock_guard lock(m_mutex);
  return m_socket.local_endpoint();
}

}  // namespace coil::Zephly::Tcp
