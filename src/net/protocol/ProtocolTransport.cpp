/*
 * Drives one server connection from socket and timer callbacks and turns what happens into queued
 * events. Connect subscribes to the socket and starts the handshake timer; OnConnected sends the
 * Hello, and HandleWelcome queues Established, releases the frames Send held back and turns the
 * timer over to heartbeats. Received chunks go through m_reader to HandleFrame. Failures on these
 * paths meet in End, where the first one wins and queues the last event. Separate mutexes guard
 * sending, the queue and the timer.
 */
#include "net/protocol/ProtocolTransport.h"

#include <boost/asio/ip/address.hpp>

#include <utility>

#include "diag/Log.h"
#include "net/protocol/MessageCodec.h"
#include "net/tcp/Errors.h"
#include "net/tcp/IoService.h"

namespace coil::Protocol {
namespace {

constexpr char kTransportModule[] = "ProtocolClient";
// The receive and send buffers of the connection's TcpSocket.
constexpr int kTransportBufferSize = 65536;
// A connection is given up after this many heartbeat intervals without a frame.
constexpr int kMissedHeartbeats = 2;
// Slack on top of the missed intervals, so that a busy machine that runs a
// timer or a peer's answer late does not end a live connection.
constexpr std::chrono::milliseconds kHeartbeatGrace(250);
// Heartbeat intervals the server asks for below this are taken as this.
constexpr std::uint32_t kMinHeartbeatMs = 20;
// The longest piece of a server's Bye reason kept for the log and the event.
constexpr std::size_t kMaxByeReason = 256;

std::string TransportFailureText(const std::exception_ptr& error) {
  if (!error) return "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

ProtocolTransport::ProtocolTransport(const Settings& settings)
    : m_settings(settings),
      m_socket(std::make_shared<Zephly::Tcp::TcpSocket>(kTransportBufferSize)),
      m_reader(settings.maxFrameBody),
      m_timer(Zephly::Tcp::IoService::Context()) {}

// The socket, once its last holder lets go, closes without raising events.
ProtocolTransport::~ProtocolTransport() = default;

void ProtocolTransport::Connect(const std::string& host, int port) {
  // Done before the connect starts, so that no early event is missed. It cannot move to the
  // constructor, where weak_from_this is still empty.
  Subscribe();
  {
    std::lock_guard lock(m_timerMutex);
    m_handshakeDeadline = Clock::now() + m_settings.handshakeTimeout;
  }
  boost::system::error_code notNumeric;
  const boost::asio::ip::address address = boost::asio::ip::make_address(host, notNumeric);
  if (!notNumeric) {
    m_socket->Connect(address, port);
  } else {
    m_socket->ConnectWWW(host, port);
    if (!m_socket->Socket()) {
      End(ErrorCode::ConnectFailed, "\"" + host + "\" resolves to no address");
      return;
    }
  }
  ArmTimer(m_settings.handshakeTimeout);
}

void ProtocolTransport::Subscribe() {
  // This object holds m_socket, so handlers with a strong reference would form a cycle and keep
  // both alive.
  const std::weak_ptr<ProtocolTransport> weak = weak_from_this();
  m_socket->OnConnected().Add([weak] {
    if (auto self = weak.lock()) self->OnConnected();
  });
  m_socket->OnReceiveBytes().Add([weak](const Zephcore::SharedBytes& chunk) {
    if (auto self = weak.lock()) self->OnReceived(chunk);
  });
  m_socket->OnDisconnected().Add([weak] {
    if (auto self = weak.lock()) self->OnPeerEnded();
  });
  m_socket->OnError().Add([weak](const std::exception_ptr& error) {
    if (auto self = weak.lock()) self->OnSocketError(error);
  });
}

void ProtocolTransport::OnConnected() {
  // OnTimer reads this to tell a connect that did not complete from a missing Welcome.
  m_connected.store(true);
  m_lastReceived.store(Clock::now().time_since_epoch().count());
  std::lock_guard lock(m_sendMutex);
  SendLocked(MessageCodec::EncodeHello(m_settings.mode));
}

void ProtocolTransport::OnReceived(const Zephcore::SharedBytes& chunk) {
  // An empty chunk is the end of the stream; OnDisconnected follows.
  if (chunk.empty() || Ended()) return;
  // Any bytes count as a sign of life, even part of a frame, so a long message on a slow link does
  // not run into the heartbeat time-out.
  m_lastReceived.store(Clock::now().time_since_epoch().count());
  const int error = m_reader.Feed(chunk.View(), [this](FrameKind kind, std::span<const std::uint8_t> body) {
    return HandleFrame(kind, body) && !Ended();
  });
  if (error == ErrorCode::FrameTooLarge) {
    End(error, "a frame from the server is larger than " + std::to_string(m_settings.maxFrameBody) + " bytes");
  } else if (error != 0) {
    End(error, "the server sent a frame that cannot be read");
  }
}

bool ProtocolTransport::HandleFrame(FrameKind kind, std::span<const std::uint8_t> body) {
  std::string error;
  switch (kind) {
    case FrameKind::Welcome:
      return HandleWelcome(body);
    case FrameKind::Heartbeat:
      return true;
    case FrameKind::JsonMessage:
    case FrameKind::BinaryMessage: {
      if (!Established()) {
        End(ErrorCode::HandshakeFailed, "the server sent a message before its Welcome");
        return true;
      }
      std::optional<ProtocolMessage> message = MessageCodec::DecodeMessage(kind, body, error);
      if (!message) {
        End(ErrorCode::MalformedFrame, "the server sent a malformed message: " + error);
        return true;
      }
      ProtocolEvent event;
      event.kind = ProtocolEvent::Kind::Message;
      event.message = std::move(*message);
      Push(std::move(event));
      return true;
    }
    case FrameKind::Bye: {
      const std::size_t kept = std::min(body.size(), kMaxByeReason);
      End(ErrorCode::Kicked, "the server closed the session: " +
                                 std::string(reinterpret_cast<const char*>(body.data()), kept));
      return true;
    }
    case FrameKind::Hello:
      break;
  }
  End(ErrorCode::MalformedFrame, "the server sent a frame that only a client sends");
  return true;
}

bool ProtocolTransport::HandleWelcome(std::span<const std::uint8_t> body) {
  std::string error;
  const std::optional<std::uint32_t> heartbeat = MessageCodec::DecodeWelcome(body, error);
  if (!heartbeat || Established()) {
    End(ErrorCode::HandshakeFailed, heartbeat ? "the server sent a second Welcome" : "bad Welcome: " + error);
    return true;
  }
  // 0 stays 0 and means no heartbeats, while 5 is raised to 20 and 1000 is kept.
  const std::uint32_t interval = *heartbeat == 0 ? 0 : std::max(*heartbeat, kMinHeartbeatMs);
  m_heartbeatMs.store(interval);
  ProtocolEvent event;
  event.kind = ProtocolEvent::Kind::Established;
  event.code = static_cast<int>(interval);
  // Queued before the waiting frames go out, so Update delivers Established ahead of any response
  // to them.
  Push(std::move(event));
  {
    // The flag and the flush share one lock: a concurrent Send either joins m_waiting in time to
    // be flushed or finds m_established set and follows the older frames.
    std::lock_guard lock(m_sendMutex);
    m_established = true;
    for (const Zephcore::Bytes& frame : m_waiting) SendLocked(frame);
    m_waiting.clear();
    m_waitingBytes = 0;
  }
  {
    std::lock_guard lock(m_timerMutex);
    // Ends the handshake wait; with an interval of 0 no new wait is started below.
    m_timer.cancel();
  }
  if (interval != 0) ArmTimer(std::chrono::milliseconds(interval));
  return true;
}

void ProtocolTransport::OnPeerEnded() {
  const std::shared_ptr<Zephly::Tcp::StreamSocket> stream = m_socket->Socket();
  // A reset or a failed end counts as lost, an orderly end of stream as closed by the peer.
  const bool lost = stream && (stream->WasReset() || stream->End().Failed());
  End(lost ? ErrorCode::ConnectionLost : ErrorCode::ClosedByPeer,
      lost ? "the connection to the server was lost" : "the server closed the connection");
}

void ProtocolTransport::OnSocketError(const std::exception_ptr& error) {
  std::string text = TransportFailureText(error);
  bool backlog = false;
  // Rethrown a second time to learn its type: only a send backlog becomes ConnectionLost, and
  // every other error, a null one included, ConnectFailed.
  try {
    if (error) std::rethrow_exception(error);
  } catch (const Zephly::Tcp::SendBacklogError&) {
    backlog = true;
  } catch (...) {
  }
  End(backlog ? ErrorCode::ConnectionLost : ErrorCode::ConnectFailed, std::move(text));
}

void ProtocolTransport::Push(ProtocolEvent event) {
  std::lock_guard lock(m_queueMutex);
  // Tested under the same lock End uses to set it, so no event can slip in behind Closed.
  if (!m_ended) m_events.push_back(std::move(event));
}

bool ProtocolTransport::End(int code, std::string text) {
  {
    std::lock_guard lock(m_queueMutex);
    if (m_ended) return false;
    // Set in the same locked step as the Closed event, so of several threads ending the connection
    // at once, one queues it and the others return false.
    m_ended = true;
    ProtocolEvent event;
    event.kind = ProtocolEvent::Kind::Closed;
    event.code = code;
    event.text = std::move(text);
    m_events.push_back(std::move(event));
  }
  {
    std::lock_guard lock(m_timerMutex);
    // Cancelling alone is not enough: an OnTimer already running could arm the timer again, which
    // ArmTimer refuses once this is set.
    m_timerStopped = true;
    m_timer.cancel();
  }
  if (const std::shared_ptr<Zephly::Tcp::StreamSocket> stream = m_socket->Socket()) {
    try {
      stream->Shutdown();
    } catch (...) {
      // Not connected (yet, or any more): closing is enough.
    }
    try {
      stream->Close();
    } catch (const std::exception& failure) {
      Halden::Log::Waring(std::string("[ProtocolTransport.End]: ") + failure.what(), kTransportModule);
    }
  }
  return true;
}

bool ProtocolTransport::Send(const Zephcore::Bytes& frame) {
  // The connection may still end after this test, so true means the frame was accepted, not that
  // it was delivered.
  if (Ended()) return false;
  std::lock_guard lock(m_sendMutex);
  if (m_established) {
    SendLocked(frame);
    return true;
  }
  // Held back until the Welcome; as much as a connected socket would let wait.
  if (m_waitingBytes + frame.size() > static_cast<std::size_t>(m_socket->SendBacklogLimit())) {
    // With a limit of 1000 and 900 bytes waiting, a frame of 100 still fits and one of 101 throws;
    // the frames already held stay queued.
    throw Zephly::Tcp::SendBacklogError("ProtocolClient: more than " + std::to_string(m_socket->SendBacklogLimit()) +
                                        " bytes wait for the handshake");
  }
  m_waiting.push_back(frame);
  m_waitingBytes += frame.size();
  return true;
}

void ProtocolTransport::SendLocked(const Zephcore::Bytes& frame) {
  try {
    m_socket->Send(frame);
  } catch (const Zephly::Tcp::TcpSocketError&) {
    // The socket stopped being connected: its end is reported by its events.
  }
}

void ProtocolTransport::Close(int code, const std::string& text) {
  // Comes before Dispose, so that the caller's code is recorded ahead of anything the disposal
  // might raise.
  End(code, text);
  try {
    m_socket->Dispose();
  } catch (const std::exception& failure) {
    Halden::Log::Waring(std::string("[ProtocolTransport.Close]: ") + failure.what(), kTransportModule);
  }
}

bool ProtocolTransport::Ended() const {
  std::lock_guard lock(m_queueMutex);
  return m_ended;
}

bool ProtocolTransport::Established() const {
  std::lock_guard lock(m_sendMutex);
  return m_established;
}

void ProtocolTransport::TakeEvents(std::vector<ProtocolEvent>& into) {
  std::lock_guard lock(m_queueMutex);
  // Anything still in the caller's vector would end up in the queue as if newly reported.
  into.swap(m_events);
}

std::size_t ProtocolTransport::PendingEvents() const {
  std::lock_guard lock(m_queueMutex);
  return m_events.size();
}

void ProtocolTransport::ArmTimer(Clock::duration after) {
  std::lock_guard lock(m_timerMutex);
  if (m_timerStopped) return;
  // Setting a new expiry cancels a pending wait, so waits do not pile up.
  m_timer.expires_after(after);
  m_timer.async_wait([weak = weak_from_this()](const boost::system::error_code& error) {
    // A cancelled wait arrives here with an error set and must not count as an expiry.
    if (error) return;
    if (auto self = weak.lock()) self->OnTimer();
  });
}

void ProtocolTransport::OnTimer() {
  if (Ended()) return;
  const Clock::time_point now = Clock::now();
  if (!Established()) {
    Clock::time_point deadline;
    {
      std::lock_guard lock(m_timerMutex);
      deadline = m_handshakeDeadline;
    }
    if (now < deadline) {
      ArmTimer(deadline - now);
      return;
    }
    const auto waited = std::to_string(m_settings.handshakeTimeout.count()) + " ms";
    if (m_connected.load()) {
      End(ErrorCode::HandshakeFailed, "the server sent no Welcome within " + waited);
    } else {
      End(ErrorCode::ConnectFailed, "the connection was not established within " + waited);
    }
    return;
  }
  const std::chrono::milliseconds interval(m_heartbeatMs.load());
  const Clock::time_point lastReceived{Clock::duration(m_lastReceived.load())};
  const std::chrono::milliseconds allowed = kMissedHeartbeats * interval + kHeartbeatGrace;
  const Clock::time_point unansweredSince{Clock::duration(m_unansweredSince.load())};
  if (unansweredSince <= lastReceived) {
    // Something arrived since the last count began, so the heartbeat sent below starts a new one.
    // With an interval of 1000 ms, 2 * 1000 + 250 = 2250 ms are allowed. If the last bytes came at
    // 0, the count starts at 1000; at 3000 it stands at 2000 and passes, and at 4000 it stands at
    // 3000 and ends the connection.
    m_unansweredSince.store(now.time_since_epoch().count());
  } else if (now - unansweredSince > allowed && now - lastReceived > allowed) {
    End(ErrorCode::HeartbeatTimeout, "no heartbeat from the server for " + std::to_string(allowed.count()) + " ms");
    return;
  }
  {
    std::lock_guard lock(m_sendMutex);
    SendLocked(MessageCodec::EncodeHeartbeat());
  }
  ArmTimer(interval);
}

}  // namespace coil::Protocol
