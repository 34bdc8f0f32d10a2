#pragma once

#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>

#include "RelayMessage.h"
#include "RelayStream.h"
#include "net/protocol/FrameReader.h"
#include "net/protocol/ProtocolMessage.h"

namespace coil::Relay {

class RelayLobby;
class RelayRoom;

// One client's connection, over TCP or a WebSocket: the protocol handshake,
// its messages (a join request, then inputs), and its send queue. Everything
// runs on the stream's strand; rooms reach it only through Deliver and Kick, which post.
// A client that breaks the protocol, floods, lets its send queue pass the
// cap or stays silent is closed; no other connection notices.
class RelaySession : public std::enable_shared_from_this<RelaySession> {
public:
  RelaySession(std::unique_ptr<RelayStream> stream, std::shared_ptr<RelayLobby> lobby);

  void Start();
  // Queues a message; any thread.
  void Deliver(SharedOut out);
  // Sends Bye with the reason, then closes; any thread.
  void Kick(std::string reason);
  // After a join: the room and slot the inputs go to (on the strand).
  void Seat(std::shared_ptr<RelayRoom> room, int slot);
  // The encoding of the client's Hello (fixed before it can join).
  Protocol::EncodingMode Mode() const { return m_mode; }

  // Bytes that may wait to be sent before the connection is dropped.
  static constexpr std::size_t kSendQueueCap = 8u << 20;
  // The largest frame body taken from a client.
  static constexpr std::size_t kMaxClientFrame = 16u << 10;
  // Messages per second a client may send on average, and in a burst.
  static constexpr double kMessageRate = 300;
  static constexpr double kMessageBurst = 600;
  static constexpr std::uint32_t kHeartbeatMs = 1000;
  static constexpr auto kIdleTimeout = std::chrono::seconds(10);
  static constexpr std::size_t kMaxNameBytes = 32;
  // Hash reports one input may carry.
  static constexpr std::size_t kMaxHashReports = 64;

private:
  using Clock = std::chrono::steady_clock;

  void Read();
  bool HandleFrame(Protocol::FrameKind kind, std::span<const std::uint8_t> body);
  bool HandleMessage(const Protocol::ProtocolMessage& message);
  bool HandleJoin(const Protocol::ProtocolMessage& message);
  bool HandleInput(const Protocol::ProtocolMessage& message);
  bool TakeToken();
  void Enqueue(SharedOut out);
  void Write();
  void WatchIdle();
  void KickNow(const std::string& reason);
  void Close(const std::string& why);

  std::unique_ptr<RelayStream> m_stream;
  std::shared_ptr<RelayLobby> m_lobby;
  boost::asio::steady_timer m_idleTimer;
  std::string m_peer;
  Protocol::FrameReader m_reader{kMaxClientFrame};
  Protocol::EncodingMode m_mode = Protocol::EncodingMode::Json;
  bool m_helloSeen = false;
  bool m_joining = false;
  bool m_closed = false;
  bool m_closeAfterWrite = false;
  std::deque<SharedOut> m_queue;
  std::size_t m_queuedBytes = 0;
  bool m_writing = false;
  double m_tokens = kMessageBurst;
  Clock::time_point m_tokensAt = Clock::now();
  Clock::time_point m_lastReceive = Clock::now();
  std::shared_ptr<RelayRoom> m_room;
  int m_slot = 0;
};

}  // namespace coil::Relay
