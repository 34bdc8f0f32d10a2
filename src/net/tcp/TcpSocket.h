#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "net/tcp/BlockBuffer.h"
#include "net/tcp/ITcpSocket.h"
#include "net/tcp/ReceiveArrayPool.h"
#include "net/tcp/SharedSlot.h"
#include "net/tcp/StreamSocket.h"

namespace coil::Zephly::Tcp {

// A failure of a socket operation, carrying the full text of the underlying one.
class TcpSocketError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A send refused because the bytes waiting to be sent would pass the limit.
class SendBacklogError : public TcpSocketError {
public:
  using TcpSocketError::TcpSocketError;
};

// The asynchronous TCP client. It opens one connection, sends without blocking
// the caller, keeps one receive outstanding while connected and reports
// everything through six events. Completions run on the IoService threads, so
// OnConnected, OnError, OnReceiveBytes, OnSendBytes and the peer-close
// OnDisconnected are raised there.
//
// Three re-entrant locks, never nested: _locker (lifecycle: the Connect
// overloads, Disconnect, Dispose and the connect completion's OnError), the
// send-buffer lock (Send and the send completion) and the receive-buffer lock
// (starting a receive; the receive completion, which holds it while
// OnReceiveBytes subscribers run; and the end reported after a failed send,
// which the send completion raises after releasing its own lock).
//
// The end of a connection is reported once: the peer's end of stream, and a
// failed send or receive (a reset peer) alike, raise OnReceiveBytes with an
// empty array, then OnDisconnected; whichever of these and the client's
// Disconnect comes first reports it, except that Disconnect after the peer's
// end of stream raises OnDisconnected a second time (unless a send has failed
// since). Nothing is received after the end was reported.
//
// Completions reach the socket through a weak reference, so it must be owned by
// a std::shared_ptr; destroying it closes the connection without raising events.
class TcpSocket : public virtual ITcpSocket, public std::enable_shared_from_this<TcpSocket> {
public:
  using ByteBuffer = Zephcore::BlockBuffer<std::uint8_t>;

  explicit TcpSocket(int bufferSize);
  ~TcpSocket() override;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  std::shared_ptr<StreamSocket> Socket() const override { return m_socket.Load(); }
  bool IsConnected() const override;
  ByteBuffer& SendBuffer() override { return *m_sendBuffer; }
  ByteBuffer& ReceiveBuffer() override { return *m_receiveBuffer; }

  Event<>& OnConnecting() override { return m_onConnecting; }
  Event<>& OnConnected() override { return m_onConnected; }
  Event<>& OnDisconnected() override { return m_onDisconnected; }
  ErrorEvent& OnError() override { return m_onError; }
  SharedBytesEvent& OnReceiveBytes() override { return m_onReceiveBytes; }
  BytesEvent& OnSendBytes() override { return m_onSendBytes; }

  // Each returns once the connect is started. A non-numeric ip fails with
  // boost::system::system_error before OnConnecting; a port outside 0-65535
  // with ArgumentError; a failure to open the socket with TcpSocketError.
  void Connect(const Endpoint& endpoint) override;
  void Connect(const std::string& ip, int port) override;
  void Connect(const Address& ip, int port) override;
  // Resolves www on the calling thread and connects to its first address; a
  // name that resolves to nothing does nothing, one that fails to resolve fails
  // with boost::system::system_error.
  void ConnectWWW(const std::string& www, int port) override;

  // Records bytes[index, index + length) in SendBuffer and starts sending a
  // copy of them; OnSendBytes follows once they are written. Fails with
  // ArgumentError for a range outside bytes, and with TcpSocketError when the
  // send cannot start (no socket, not connected), leaving SendBuffer as it was.
  // Bytes that would take the send backlog past SendBacklogLimit are not
  // recorded or sent: OnError is raised with a SendBacklogError instead, on
  // the caller's thread.
  void Send(const Zephcore::Bytes& bytes) override;
  void Send(const Zephcore::Bytes& bytes, int index, int length) override;

  // The most bytes that may wait to be sent, recorded and not yet confirmed
  // (a peer that stops reading would otherwise make them pile up without
  // end); at least 0.
  static constexpr int kDefaultSendBacklogLimit = 16 << 20;
  int SendBacklogLimit() const { return m_sendBacklogLimit.load(std::memory_order_relaxed); }
  // Fails with ArgumentError for a negative limit.
  void SetSendBacklogLimit(int limit);
  // The limit itself, or ArgumentError when it is negative.
  static int CheckedSendBacklogLimit(int limit);
  // The bytes that wait to be sent on the current connection.
  int SendBacklog();

  // When connected: raises OnDisconnected on the caller's thread (unless a
  // failed send or receive has just reported the end), then shuts the socket
  // down and closes it. Otherwise does nothing.
  void Disconnect() override;

  // Disconnects, closes any socket left, empties the six events and releases
  // both buffers' arrays. Because it takes the send and receive locks to
  // release the arrays, a completion that is raising OnSendBytes or
  // OnReceiveBytes finishes first; only an OnConnected raised at that moment
  // may still be running. The object must not be connected again.
  void Dispose() override;

protected:
  // When length more bytes would take the send backlog past its limit:
  // raises OnError with a SendBacklogError and returns true.
  bool RefuseOverBacklog(std::int64_t length);

  void ConnectingEvent();
  void ConnectedEvent();
  void DisconnectedEvnet();
  void ErrorEvnet(const std::exception_ptr& error);
  void SocketReceiveEvent(const Zephcore::SharedBytes& bytes);
  void SocketSendEvent(const Zephcore::Bytes& bytes);

private:
  // The most landing arrays kept for reuse; one returned beyond that is freed.
  // Enough to cover the chunks a main thread held up on a loaded machine lets
  // pile up between two frames (4 MiB of 64 KiB arrays), so that it is not
  // then that every receive allocates and zero-fills a fresh array.
  static constexpr std::size_t kSpareReceiveArrays = 64;

  void StartReceive();
  // The unread bytes of the receive buffer as one chunk, leaving the buffer empty.
  Zephcore::SharedBytes TakeReceivedChunk();
  void OnConnectDone(const std::shared_ptr<StreamSocket>& carried, const boost::system::error_code& error);
  void OnReceiveDone(const std::shared_ptr<StreamSocket>& carried, const boost::system::error_code& error,
                     std::size_t transferred);
  void OnSendDone(const std::shared_ptr<StreamSocket>& carried, const boost::system::error_code& error,
                  std::size_t transferred);
  // Reports the end of the connection after a failed send or receive as the
  // peer's end of stream is reported (an empty chunk, then OnDisconnected),
  // unless its end was reported already.
  void EndAfterFailure(const std::shared_ptr<StreamSocket>& socket, const char* operation,
                       const boost::system::error_code& error);
  // The oldest count unsent bytes of the send record, now counted as sent.
  Zephcore::Bytes TakeSent(int count);
  // Under the send-buffer lock: records the bytes and starts sending them on socket.
  void SendLocked(const std::shared_ptr<StreamSocket>& socket, const Zephcore::Bytes& bytes, int index, int length);
  // Under the send-buffer lock: the refusal of length more bytes for socket,
  // or null when they fit.
  std::exception_ptr BacklogRefusalLocked(const std::shared_ptr<StreamSocket>& socket, std::int64_t length);
  std::weak_ptr<TcpSocket> SelfForCompletions();
  static void LogCompletionFailure(const char* completion, const std::exception_ptr& failure);
  static Endpoint MakeEndpoint(const Address& ip, int port);

  Event<> m_onConnecting;
  Event<> m_onConnected;
  Event<> m_onDisconnected;
  ErrorEvent m_onError;
  SharedBytesEvent m_onReceiveBytes;
  BytesEvent m_onSendBytes;

  SharedSlot<StreamSocket> m_socket;
  std::shared_ptr<ByteBuffer> m_sendBuffer;
  // Bytes at the front of the send record that were sent and are not yet
  // dropped from it (see TakeSent); under the send-buffer lock.
  int m_sentInRecord = 0;
  // The socket whose sends the record holds; under the send-buffer lock.
  std::weak_ptr<StreamSocket> m_recordSocket;
  std::atomic<int> m_sendBacklogLimit{kDefaultSendBacklogLimit};
  std::shared_ptr<ByteBuffer> m_receiveBuffer;
  // Landing arrays that large chunks hand back once their holders let go.
  std::shared_ptr<ReceiveArrayPool> m_receiveArrays;

  std::recursive_mutex _locker;
  std::recursive_mutex m_sendBufferLock;
  std::recursive_mutex m_receiveBufferLock;
};

}  // namespace coil::Zephly::Tcp
