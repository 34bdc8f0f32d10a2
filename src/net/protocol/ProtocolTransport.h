#pragma once

#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/protocol/FrameReader.h"
#include "net/protocol/ProtocolEvent.h"
#include "net/protocol/ProtocolMessage.h"
#include "net/tcp/Bytes.h"
#include "net/tcp/TcpSocket.h"

namespace coil::Protocol {

// One connection of the protocol client: a TcpSocket on the shared I/O
// threads, the handshake, the heartbeat and the cutting of the received
// stream into messages. Everything it learns becomes a ProtocolEvent in a
// locked queue that the main thread takes out (TakeEvents).
//
// It ends once, with an ErrorCode: the first of the client's Close, the
// peer's end of stream or reset, a failed connect, a malformed or oversize
// frame, the server's Bye, a connect or handshake that does not complete in
// time, or a silence of two heartbeat intervals. The end queues one Closed
// event, closes the stream and stops the timer; nothing is queued after it.
//
// Frames sent before the handshake completes wait and follow the Hello in
// order. Owned by a std::shared_ptr; the socket's handlers and the timer
// reach it through a weak reference.
class ProtocolTransport : public std::enable_shared_from_this<ProtocolTransport> {
public:
  struct Settings {
    EncodingMode mode = EncodingMode::Json;
    std::size_t maxFrameBody = kDefaultMaxFrameBody;
    // From Connect until the server's Welcome.
    std::chrono::milliseconds handshakeTimeout{10000};
  };

  explicit ProtocolTransport(const Settings& settings);
  ~ProtocolTransport();
  ProtocolTransport(const ProtocolTransport&) = delete;
  ProtocolTransport& operator=(const ProtocolTransport&) = delete;

  // Starts connecting to a numeric address, or to a host name resolved on the
  // calling thread. Fails as TcpSocket::Connect and ConnectWWW do; a name that
  // resolves to nothing ends the connection with ConnectFailed.
  void Connect(const std::string& host, int port);

  // Sends one whole frame, or keeps it until the handshake completes.
  // False, sending nothing, once the connection has ended.
  bool Send(const Zephcore::Bytes& frame);

  // Ends the connection with code (unless it has ended already) and releases
  // the socket, waiting for a completion that is still raising an event.
  // Main thread.
  void Close(int code, const std::string& text);

  bool Ended() const;
  bool Established() const;
  // Moves every queued event, oldest first, into `into` (which must be
  // empty); the two vectors swap storage.
  void TakeEvents(std::vector<ProtocolEvent>& into);
  std::size_t PendingEvents() const;

  // The heartbeat interval the server asked for; 0 before the handshake or when it asked for none.
  std::chrono::milliseconds HeartbeatInterval() const { return std::chrono::milliseconds(m_heartbeatMs.load()); }

private:
  using Clock = std::chrono::steady_clock;

  void Subscribe();
  void OnConnected();
  void OnReceived(const Zephcore::SharedBytes& chunk);
  void OnPeerEnded();
  void OnSocketError(const std::exception_ptr& error);
  bool HandleFrame(FrameKind kind, std::span<const std::uint8_t> body);
  bool HandleWelcome(std::span<const std::uint8_t> body);
  // Queues the event unless the connection has ended.
  void Push(ProtocolEvent event);
  // The one end of the connection: queues Closed, stops the timer and closes
  // the stream (not the TcpSocket, whose locks a completion may hold). False
  // when it had ended already.
  bool End(int code, std::string text);
  // Sends outside every lock of this object but the send lock, ignoring a
  // socket that stopped being connected meanwhile (its end is reported).
  void SendLocked(const Zephcore::Bytes& frame);
  void ArmTimer(Clock::duration after);
  void OnTimer();

  const Settings m_settings;
  const std::shared_ptr<Zephly::Tcp::TcpSocket> m_socket;
  // Touched only by receive completions, which the socket runs one at a time.
  FrameReader m_reader;

  // Keeps sends in order: the handshake's flush of waiting frames against
  // the main thread's sends and the timer's heartbeats.
  mutable std::mutex m_sendMutex;
  bool m_established = false;
  std::vector<Zephcore::Bytes> m_waiting;
  std::size_t m_waitingBytes = 0;

  // Innermost: the queue and whether the connection has ended.
  mutable std::mutex m_queueMutex;
  std::vector<ProtocolEvent> m_events;
  bool m_ended = false;

  std::mutex m_timerMutex;
  boost::asio::steady_timer m_timer;
  bool m_timerStopped = false;
  Clock::time_point m_handshakeDeadline;

  std::atomic<Clock::rep> m_lastReceived{0};
  // When the first heartbeat sent since the last receive went out: the
  // time-out counts from there, so that a client held up itself does not
  // blame the server for the frames it did not ask for.
  std::atomic<Clock::rep> m_unansweredSince{0};
  std::atomic<std::uint32_t> m_heartbeatMs{0};
  std::atomic<bool> m_connected{false};
};

}  // namespace coil::Protocol
