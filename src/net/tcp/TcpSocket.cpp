#include "net/tcp/TcpSocket.h"

#include <boost/asio/ip/address.hpp>

#include <utility>

#include "diag/Log.h"
#include "net/tcp/IoService.h"

namespace coil::Zephly::Tcp {
namespace {

// Expects a non-null socket, so callers first test what Exchange gave back.
void CloseQuietly(const std::shared_ptr<StreamSocket>& socket) {
  try {
    socket->Close();
  } catch (const std::exception&) {
    // The socket is being dropped; there is nobody left to tell.
  }
}

}  // namespace

TcpSocket::TcpSocket(int bufferSize) {
  if (bufferSize < 1) {
    throw Zephcore::ArgumentError("TcpSocket: bufferSize must be at least 1, got " + std::to_string(bufferSize));
  }
  m_sendBuffer = std::make_shared<ByteBuffer>(bufferSize);
  m_receiveBuffer = std::make_shared<ByteBuffer>(bufferSize);
  m_receiveArrays = std::make_shared<ReceiveArrayPool>(kSpareReceiveArrays);
}

TcpSocket::~TcpSocket() {
  if (auto socket = m_socket.Exchange(nullptr)) CloseQuietly(socket);
}

bool TcpSocket::IsConnected() const {
  auto socket = Socket();
  return socket && socket->Connected();
}

TcpSocket::Endpoint TcpSocket::MakeEndpoint(const Address& ip, int port) {
  if (port < 0 || port > 65535) {
    throw Zephcore::ArgumentError("TcpSocket: port must lie in 0-65535, got " + std::to_string(port));
  }
  return Endpoint(ip, static_cast<unsigned short>(port));
}

// Throwing here reports a missing shared_ptr owner at the call itself; with an empty weak
// reference, completions would be dropped in silence.
std::weak_ptr<TcpSocket> TcpSocket::SelfForCompletions() {
  std::weak_ptr<TcpSocket> self = weak_from_this();
  if (self.expired()) throw std::logic_error("TcpSocket must be owned by a std::shared_ptr to connect or send");
  return self;
}

void TcpSocket::Connect(const Endpoint& endpoint) {
  std::lock_guard lock(_locker);
  std::weak_ptr<TcpSocket> self = SelfForCompletions();
  // Raised outside the try, so a subscriber's exception reaches the caller unchanged, before any
  // socket is opened or replaced.
  ConnectingEvent();
  try {
    auto socket = std::make_shared<StreamSocket>(endpoint.protocol());
    // A socket still connecting or connected would keep receiving into the
    // shared buffer, so the one it replaces is closed.
    if (auto previous = m_socket.Exchange(socket)) CloseQuietly(previous);
    // Holding the socket in the capture keeps its address from being reused, so the comparison in
    // OnConnectDone cannot mistake a newer socket for this one.
    socket->AsyncConnect(endpoint, [self, socket](const boost::system::error_code& error) {
      if (auto owner = self.lock()) owner->OnConnectDone(socket, error);
    });
  } catch (const std::exception& error) {
    throw TcpSocketError(Zephcore::DescribeException(error));
  }
}

void TcpSocket::Connect(const std::string& ip, int port) {
  std::lock_guard lock(_locker);
  Connect(MakeEndpoint(boost::asio::ip::make_address(ip), port));
}

void TcpSocket::Connect(const Address& ip, int port) {
  std::lock_guard lock(_locker);
  Connect(MakeEndpoint(ip, port));
}

void TcpSocket::ConnectWWW(const std::string& www, int port) {
  // The result is dropped: the call only checks the port, so 70000 fails with ArgumentError before
  // any name lookup.
  MakeEndpoint(Address(), port);
  boost::asio::ip::tcp::resolver resolver(IoService::Context());
  // The lookup blocks, and it runs without _locker so that Disconnect or Dispose on another thread
  // need not wait for it.
  auto results = resolver.resolve(www, std::to_string(port), boost::asio::ip::resolver_base::numeric_service);
  if (results.empty()) return;
  Connect(MakeEndpoint(results.begin()->endpoint().address(), port));
}

void TcpSocket::OnConnectDone(const std::shared_ptr<StreamSocket>& carried, const boost::system::error_code& error) {
  try {
    if (!error) {
      auto socket = Socket();
      if (socket && socket == carried && socket->Connected()) {
        // Raised before the first receive starts, so OnConnected comes ahead of any bytes. If a
        // subscriber disconnects here, StartReceive sees that and does nothing.
        ConnectedEvent();
        StartReceive();
      }
      return;
    }
    // An attempt superseded by a later Connect or ended by Dispose has nobody waiting for it.
    if (Socket() != carried) return;
    boost::system::system_error failure(error);
    {
      std::lock_guard lock(_locker);
      ErrorEvnet(std::make_exception_ptr(failure));
    }
    // Thrown after the event so that the catch below logs the failure even when nobody subscribes
    // to OnError.
    throw failure;
  } catch (...) {
    LogCompletionFailure("connect", std::current_exception());
  }
}

void TcpSocket::StartReceive() {
  std::lock_guard lock(m_receiveBufferLock);
  auto socket = Socket();
  if (!socket || !socket->Connected()) return;
  std::shared_ptr<std::vector<std::uint8_t>> storage = m_receiveBuffer->Buffer();
  if (!storage) return;
  const int writePosition = m_receiveBuffer->WritePosition();
  // The receive writes straight into the buffer's array, so it may take no more than the room left
  // after the write position.
  const int free = m_receiveBuffer->Size() - writePosition;
  // The landing array travels with the receive so that it outlives a Dispose
  // that happens while the receive is outstanding.
  socket->AsyncReceive(storage->data() + writePosition, static_cast<std::size_t>(free),
                       [self = SelfForCompletions(), socket, storage](const boost::system::error_code& error,
                                                                      std::size_t transferred) {
                         if (auto owner = self.lock()) owner->OnReceiveDone(socket, error, transferred);
                       });
}

void TcpSocket::OnReceiveDone(const std::shared_ptr<StreamSocket>& carried, const boost::system::error_code& error,
                              std::size_t transferred) {
  try {
    std::lock_guard lock(m_receiveBufferLock);
    auto socket = Socket();
    if (!socket || socket != carried || !socket->Connected()) return;
    if (error && error != boost::asio::error::eof) {
      EndAfterFailure(socket, "receive", error);
      return;
    }
    // A failed send may have taken the reset's error first, leaving this
    // receive an end of stream: it is still a reset, not the peer's close.
    if (error && socket->WasReset()) {
      EndAfterFailure(socket, "receive", boost::asio::error::connection_reset);
      return;
    }
    // Nothing follows the end once it has been reported.
    if (error ? !socket->End().ClaimPeerClose() : socket->End().Ended()) return;
    const int count = error ? 0 : static_cast<int>(transferred);
    m_receiveBuffer->MoveWritePosition(count);
    // Every subscriber and queued record shares this one array.
    const Zephcore::SharedBytes bytes = TakeReceivedChunk();
    SocketReceiveEvent(bytes);
    if (count >= 1) {
      StartReceive();
    } else {
      DisconnectedEvnet();
    }
  } catch (...) {
    LogCompletionFailure("receive", std::current_exception());
  }
}

Zephcore::SharedBytes TcpSocket::TakeReceivedChunk() {
  ByteBuffer& buffer = *m_receiveBuffer;
  const int unread = buffer.WritePosition();
  if (buffer.ReadPosition() != 0 || unread == 0 || unread < buffer.Size() / 2) {
    // A small chunk gets an array of its own size, so that a queued record does
    // not pin a whole landing array.
    const std::shared_ptr<std::vector<std::uint8_t>> storage = buffer.Buffer();
    const int from = buffer.ReadPosition();
    Zephcore::SharedBytes bytes(
        m_receiveArrays->Copy(storage->data() + from, static_cast<std::size_t>(std::max(unread - from, 0))));
    // Everything was read: the positions go back to the front.
    buffer.SetReadPosition(0);
    buffer.SetWritePosition(0);
    return bytes;
  }
  // A large chunk is the landing array itself, cut to what arrived; the next
  // receive lands in a spare. The positions end as a full Read and ResetIndex leave them.
  std::shared_ptr<Zephcore::Bytes> landed = buffer.Buffer();
  buffer.SetBuffer(m_receiveArrays->Take(landed->size()));
  buffer.SetReadPosition(0);
  buffer.SetWritePosition(0);
  landed->resize(static_cast<std::size_t>(unread));
  return Zephcore::SharedBytes(std::move(landed));
}

void TcpSocket::Send(const Zephcore::Bytes& bytes) {
  // The range overload takes the send-buffer lock itself; holding it here as
  // well would keep it held while a refusal is raised.
  Send(bytes, 0, static_cast<int>(bytes.size()));
}

void TcpSocket::Send(const Zephcore::Bytes& bytes, int index, int length) {
  const bool inRange = index >= 0 && length >= 0 && static_cast<std::int64_t>(index) + length <= std::ssize(bytes);
  std::exception_ptr refusal;
  {
    std::lock_guard lock(m_sendBufferLock);
    auto socket = Socket();
    // A range outside bytes is not refused here: the Write below fails on it.
    refusal = BacklogRefusalLocked(socket, inRange ? length : 0);
    if (!refusal) {
      SendLocked(socket, bytes, index, length);
      return;
    }
  }
  ErrorEvnet(refusal);
}

void TcpSocket::SendLocked(const std::shared_ptr<StreamSocket>& socket, const Zephcore::Bytes& bytes, int index,
                           int length) {
  m_sendBuffer->Write(bytes, index, length);
  try {
    if (!socket) throw Zephcore::NullReferenceError("TcpSocket.Send: there is no socket; connect first");
    auto data = std::make_shared<const Zephcore::Bytes>(bytes.begin() + index, bytes.begin() + index + length);
    socket->AsyncSend(std::move(data), 0, static_cast<std::size_t>(length),
                      [self = SelfForCompletions(), carried = std::weak_ptr<StreamSocket>(socket)](
                          const boost::system::error_code& error, std::size_t transferred) {
                        if (auto owner = self.lock()) owner->OnSendDone(carried.lock(), error, transferred);
                      });
  } catch (const std::exception& error) {
    // These bytes never reached the network, so they must not stay in the record of sends in flight.
    m_sendBuffer->SetWritePosition(m_sendBuffer->WritePosition() - length);
    throw TcpSocketError(Zephcore::DescribeException(error));
  }
}

int TcpSocket::CheckedSendBacklogLimit(int limit) {
  if (limit < 0) {
    throw Zephcore::ArgumentError("TcpSocket.SendBacklogLimit: the limit must not be negative, got " +
                                  std::to_string(limit));
  }
  return limit;
}

void TcpSocket::SetSendBacklogLimit(int limit) {
  m_sendBacklogLimit.store(CheckedSendBacklogLimit(limit), std::memory_order_relaxed);
}

int TcpSocket::SendBacklog() {
  std::lock_guard lock(m_sendBufferLock);
  if (m_recordSocket.lock() != Socket()) return 0;
  return m_sendBuffer->WritePosition() - m_sendBuffer->ReadPosition() - m_sentInRecord;
}

bool TcpSocket::RefuseOverBacklog(std::int64_t length) {
  std::exception_ptr refusal;
  {
    std::lock_guard lock(m_sendBufferLock);
    refusal = BacklogRefusalLocked(Socket(), length);
  }
  if (refusal) ErrorEvnet(refusal);
  return refusal != nullptr;
}

std::exception_ptr TcpSocket::BacklogRefusalLocked(const std::shared_ptr<StreamSocket>& socket, std::int64_t length) {
  // The record holds the sends of one socket. Those of an earlier one will
  // never be confirmed: left in place, they would count against the limit
  // for good and be taken for the new socket's sends.
  if (m_recordSocket.lock() != socket) {
    m_sendBuffer->SetReadPosition(0);
    m_sendBuffer->SetWritePosition(0);
    m_sentInRecord = 0;
    m_recordSocket = socket;
  }
  const std::int64_t waiting = m_sendBuffer->WritePosition() - m_sendBuffer->ReadPosition() - m_sentInRecord;
  const int limit = SendBacklogLimit();
  if (waiting + length <= limit) return nullptr;
  return std::make_exception_ptr(SendBacklogError(
      "TcpSocket.Send: " + std::to_string(length) + " bytes refused, nothing of them queued: " +
      std::to_string(waiting) + " bytes already wait to be sent, and the send backlog limit (SendBacklogLimit) is " +
      std::to_string(limit) + " bytes"));
}

void TcpSocket::OnSendDone(const std::shared_ptr<StreamSocket>& carried, const boost::system::error_code& error,
                           std::size_t transferred) {
  try {
    {
      std::lock_guard lock(m_sendBufferLock);
      auto socket = Socket();
      if (!socket || socket != carried || !socket->Connected()) return;
      if (!error) {
        Zephcore::Bytes bytes = TakeSent(static_cast<int>(transferred));
        SocketSendEvent(bytes);
        return;
      }
    }
    // Outside the send-buffer lock: the end is reported under the receive-buffer lock.
    EndAfterFailure(carried, "send", error);
  } catch (...) {
    LogCompletionFailure("send", std::current_exception());
  }
}

void TcpSocket::EndAfterFailure(const std::shared_ptr<StreamSocket>& socket, const char* operation,
                                const boost::system::error_code& error) {
  // Under the receive-buffer lock, so that the end follows every chunk
  // delivered before it and nothing is delivered after it.
  std::lock_guard lock(m_receiveBufferLock);
  if (Socket() != socket || !socket->End().ClaimFailure()) return;
  Halden::Log::Waring(std::string("TcpSocket: a ") + operation + " failed (" + error.message() +
                          "), so the connection has ended",
                      "Net");
  // What the peer's end of stream raises.
  SocketReceiveEvent(Zephcore::SharedBytes(Zephcore::Bytes()));
  DisconnectedEvnet();
}

Zephcore::Bytes TcpSocket::TakeSent(int count) {
  ByteBuffer& record = *m_sendBuffer;
  if (!record.Buffer()) throw Zephcore::NullReferenceError("TcpSocket: the send buffer was disposed");
  const std::vector<std::uint8_t>& storage = *record.Buffer();
  const int from = record.ReadPosition() + m_sentInRecord;
  if (count < 0 || from + static_cast<std::int64_t>(count) > record.WritePosition()) {
    throw Zephcore::ArgumentError("TcpSocket: " + std::to_string(count) + " bytes confirmed sent, but only " +
                                  std::to_string(record.WritePosition() - from) + " were waiting");
  }
  Zephcore::Bytes sent(storage.begin() + from, storage.begin() + from + count);
  m_sentInRecord += count;
  // Dropping the sent bytes at once would move the whole unsent rest to the
  // front after every completion, and a growing Write moves it too while the
  // read position is not 0: with thousands of small sends waiting that is
  // quadratic, under the lock that Send needs. They go once they are at least
  // as many as the unsent rest, so each byte moved stands for one byte sent,
  // and the read position is 0 whenever a send is recorded.
  if (record.WritePosition() - from - count <= m_sentInRecord) {
    record.SetReadPosition(from + count);
    record.ResetIndex();
    m_sentInRecord = 0;
  }
  return sent;
}

void TcpSocket::Disconnect() {
  std::lock_guard lock(_locker);
  auto socket = Socket();
  if (!socket || !socket->Connected()) return;
  // The socket is shut down and closed even when a subscriber fails. A failed
  // send or receive that is reporting the end on an I/O thread right now has
  // raised OnDisconnected in place of this.
  std::exception_ptr subscriberFailure;
  try {
    if (socket->End().ClaimClientClose()) DisconnectedEvnet();
  } catch (...) {
    subscriberFailure = std::current_exception();
  }
  std::string failure;
  try {
    socket->Shutdown();
  } catch (const std::exception& error) {
    failure = Zephcore::DescribeException(error);
  }
  try {
    socket->Close();
  } catch (const std::exception& error) {
    if (failure.empty()) failure = Zephcore::DescribeException(error);
  }
  if (subscriberFailure) std::rethrow_exception(subscriberFailure);
  if (!failure.empty()) throw TcpSocketError(failure);
}

void TcpSocket::Dispose() {
  std::exception_ptr failure;
  {
    std::lock_guard lock(_locker);
    try {
      Disconnect();
    } catch (...) {
      failure = std::current_exception();
    }
    // Disconnect does nothing for a socket that is still connecting, so that one is closed here.
    if (auto socket = m_socket.Exchange(nullptr)) CloseQuietly(socket);
    m_onConnecting.Clear();
    m_onConnected.Clear();
    m_onDisconnected.Clear();
    m_onError.Clear();
    m_onReceiveBytes.Clear();
    m_onSendBytes.Clear();
  }
  {
    // _locker is released by now, so a subscriber running under a buffer lock can still call
    // Disconnect while this thread waits for that lock.
    std::lock_guard lock(m_sendBufferLock);
    m_sendBuffer->Dispose();
  }
  {
    std::lock_guard lock(m_receiveBufferLock);
    m_receiveBuffer->Dispose();
  }
  // Rethrown last, so a failing subscriber or shutdown cannot stop the rest of the teardown.
  if (failure) std::rethrow_exception(failure);
}

void TcpSocket::ConnectingEvent() {
  if (m_onConnecting.HasSubscribers()) m_onConnecting.Raise();
}

void TcpSocket::ConnectedEvent() {
  if (m_onConnected.HasSubscribers()) m_onConnected.Raise();
}

void TcpSocket::DisconnectedEvnet() {
  if (m_onDisconnected.HasSubscribers()) m_onDisconnected.Raise();
}

void TcpSocket::ErrorEvnet(const std::exception_ptr& error) {
  if (m_onError.HasSubscribers()) m_onError.Raise(error);
}

void TcpSocket::SocketReceiveEvent(const Zephcore::SharedBytes& bytes) {
  if (m_onReceiveBytes.HasSubscribers()) m_onReceiveBytes.Raise(bytes);
}

void TcpSocket::SocketSendEvent(const Zephcore::Bytes& bytes) {
  if (m_onSendBytes.HasSubscribers()) m_onSendBytes.Raise(bytes);
}

// Completions call this from their catch-all blocks, because an exception leaving a handler would
// come out of Asio's run call on that thread.
void TcpSocket::LogCompletionFailure(const char* completion, const std::exception_ptr& failure) {
  try {
    Halden::Log::Error(std::string("TcpSocket ") + completion +
                           " completion failed: " + Zephcore::DescribeException(failure),
                       "Net");
  } catch (...) {
    // Logging must not end a completion thread either.
  }
}

}  // namespace coil::Zephly::Tcp
