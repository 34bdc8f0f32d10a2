#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "net/protocol/FrameReader.h"
#include "net/protocol/ProtocolMessage.h"
#include "net/tcp/Bytes.h"

namespace coil::test {

// A game-server protocol peer on loopback, run by a thread of its own. It
// accepts one client, reads its Hello, answers with a Welcome (unless told
// not to), then reads frames until the client goes or the test ends it:
// every request is answered with a response of the same id and route whose
// data is the request's, heartbeats are answered (unless told not to), and
// everything received is recorded for the test to check. Frames the test
// sends (Send, SendRaw) and the ends it asks for (Close, Reset) are carried
// out by the server thread, in order.
class ProtocolServer {
public:
  struct Options {
    // Welcome's heartbeat interval; 0 asks for none.
    std::uint32_t heartbeatMs = 0;
    bool sendWelcome = true;
    bool answerRequests = true;
    bool answerHeartbeats = true;
  };

  explicit ProtocolServer(Options options);
  ~ProtocolServer();
  ProtocolServer(const ProtocolServer&) = delete;
  ProtocolServer& operator=(const ProtocolServer&) = delete;

  const std::string& Address() const { return m_listener.Address(); }
  int Port() const { return m_listener.Port(); }

  // Sends a message in the given encoding; raw bytes as they stand.
  void Send(Protocol::EncodingMode mode, const Protocol::ProtocolMessage& message);
  void SendRaw(Zephcore::Bytes bytes);
  // Ends the connection with an orderly end of stream, or with a reset.
  void Close();
  void Reset();

  // The encoding the client's Hello asked for, once it arrived.
  std::optional<Protocol::EncodingMode> HelloMode();
  // Waits until count messages have arrived; the messages received so far.
  std::vector<Protocol::ProtocolMessage> WaitForMessages(std::size_t count,
                                                         std::chrono::milliseconds timeout = 10s);
  // The frame kinds of the client's messages, in order.
  std::vector<Protocol::FrameKind> MessageKinds();
  int HeartbeatsReceived() const { return m_heartbeats.load(); }
  // True once the client's end of stream arrived.
  bool WaitForClientEnd(std::chrono::milliseconds timeout = 10s);

private:
  enum class Action { Write, Close, Reset };
  struct Pending {
    Action action;
    Zephcore::Bytes bytes;
  };

  void Run();
  // False when the connection is over.
  bool Serve(PeerSocket& peer, Protocol::FrameReader& reader);
  bool HandleFrame(PeerSocket& peer, Protocol::FrameKind kind, std::span<const std::uint8_t> body);
  bool CarryOut(PeerSocket& peer);
  void Queue(Action action, Zephcore::Bytes bytes = {});

  Options m_options;
  LoopbackServer m_listener;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_heartbeats{0};
  // Server thread only: after Close, nothing more is written.
  bool m_writeClosed = false;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Pending> m_pending;
  std::vector<Protocol::ProtocolMessage> m_messages;
  std::vector<Protocol::FrameKind> m_kinds;
  std::optional<Protocol::EncodingMode> m_helloMode;
  bool m_clientEnded = false;

  std::thread m_thread;
};

}  // namespace coil::test
