#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "net/tcp/Bytes.h"
#include "net/tcp/ConnectionEnd.h"

namespace coil::Zephly::Tcp {

// One TCP stream socket on the shared IoService, safe to drive from several
// threads: every call into the underlying socket is serialised by a private
// mutex that is never held while a completion runs. Sends are queued and
// written whole, one after the other, so bytes of two sends never interleave.
//
// Pending operations keep the socket alive, so it must be owned by a
// std::shared_ptr (std::make_shared).
//
// Connected() is true as of the last operation: it turns true when a connect
// completes, false when the socket is shut down or closed or a send or receive fails (once
// that operation's handler has run, so the handler still sees the socket as it
// was when the operation started). A receive that finds the peer's end of
// stream leaves it as it was.
class StreamSocket : public std::enable_shared_from_this<StreamSocket> {
public:
  using Endpoint = boost::asio::ip::tcp::endpoint;
  using ConnectHandler = std::function<void(const boost::system::error_code&)>;
  using TransferHandler = std::function<void(const boost::system::error_code&, std::size_t)>;

  // Opens a socket for the address family of the endpoints it will connect to;
  // fails with boost::system::system_error.
  explicit StreamSocket(const boost::asio::ip::tcp& protocol);
  ~StreamSocket();
  StreamSocket(const StreamSocket&) = delete;
  StreamSocket& operator=(const StreamSocket&) = delete;

  bool Connected() const { return m_connected.load(std::memory_order_acquire); }
  bool IsOpen() const;

  // Whether the peer reset the connection. Once a failed send has taken the
  // reset's error, a receive finds an end of stream instead: this tells the
  // two apart (the socket is closed rather than waiting for its own close).
  bool WasReset() const;

  void AsyncConnect(const Endpoint& endpoint, ConnectHandler handler);

  // Receives at most size bytes into data, which must stay valid until the
  // handler runs or the socket is closed. End of stream completes with
  // boost::asio::error::eof and no bytes. The handler, called as
  // handler(error, transferred), travels inside the operation, whose memory
  // Asio recycles, so a receive in steady state allocates nothing.
  //
  // Receives are started from completions (the connect's, then each
  // receive's own), so the next one is marked as their continuation: when
  // bytes are already waiting, its completion runs on the same I/O thread
  // right after the current one instead of being handed to another thread,
  // which would cost a wake-up and a task switch per chunk.
  template <class Handler>
  void AsyncReceive(std::uint8_t* data, std::size_t size, Handler handler) {
    std::lock_guard lock(m_mutex);
    m_socket.async_read_some(boost::asio::buffer(data, size),
                             ReceiveCompletion<Handler>{shared_from_this(), std::move(handler)});
  }

  // Queues data[offset, offset + length) behind earlier sends; the handler gets
  // the count written. Fails at once with boost::system::system_error
  // (not connected) when the socket is closed or was never connected.
  void AsyncSend(std::shared_ptr<const Zephcore::Bytes> data, std::size_t offset, std::size_t length,
                 TransferHandler handler);

  // Both fail with boost::system::system_error; shutting down a connection
  // that the peer has reset succeeds.
  void Shutdown();
  void Close();

  Endpoint RemoteEndpoint() const;
  Endpoint LocalEndpoint() const;

  // Which end of this connection its owner has reported.
  ConnectionEnd& End() { return m_end; }
  const ConnectionEnd& End() const { return m_end; }

private:
  template <class Handler>
  struct ReceiveCompletion {
    std::shared_ptr<StreamSocket> self;
    Handler handler;
    void operator()(const boost::system::error_code& error, std::size_t transferred) {
      handler(error, transferred);
      if (IsFailure(error)) self->m_connected.store(false, std::memory_order_release);
    }
    friend bool asio_handler_is_continuation(ReceiveCompletion*) { return true; }
  };

  struct PendingSend {
    std::shared_ptr<const Zephcore::Bytes> data;
    std::size_t offset;
    std::size_t length;
    TransferHandler handler;
  };

  // Any error but the peer's end of stream.
  static bool IsFailure(const boost::system::error_code& error) {
    return error && error != boost::asio::error::eof;
  }

  void StartNextSendLocked();
  void OnSendDone(const boost::system::error_code& error, std::size_t transferred);

  mutable std::mutex m_mutex;
  boost::asio::ip::tcp::socket m_socket;
  std::atomic<bool> m_connected{false};
  ConnectionEnd m_end;
  std::deque<PendingSend> m_sends;
  bool m_sending = false;
};

}  // namespace coil::Zephly::Tcp
