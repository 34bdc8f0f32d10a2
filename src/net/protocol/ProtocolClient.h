#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Task.h"
#include "net/protocol/ProtocolEvent.h"
#include "net/protocol/ProtocolMessage.h"
#include "net/protocol/ProtocolTransport.h"

namespace coil {
class Component;
}

namespace coil::Protocol {

// The client of the game-server protocol (docs/protocol.md): one connection
// at a time, requests whose responses reach a reply callback, notifies, and
// pushes routed by route. The connection runs on the networking layer's I/O
// threads; what it reports waits in a locked queue until Update, which the
// main thread calls once per rendered frame (StartPump runs it as a task),
// hands it to the three virtual operations:
//
//   Reset()              the server's Welcome arrived: a new session begins
//   ProcessMessage(m)    every message received, of every type; then, for a
//                        response to a pending request, its reply callback
//                        with the data text
//   Disconnect(err)      the connection ended, with an ErrorCode; replies
//                        still pending are dropped uncalled
//
// A callback that throws ends the pass (logged); its event is lost and the
// rest wait for the next Update. Main thread only, except that the object
// must be owned by a std::shared_ptr when StartPump is used.
class ProtocolClient : public std::enable_shared_from_this<ProtocolClient> {
public:
  using ReplyCallback = std::function<void(const std::string&)>;
  using PushHandler = std::function<void(const ProtocolMessage&)>;

  ProtocolClient() = default;
  virtual ~ProtocolClient();
  ProtocolClient(const ProtocolClient&) = delete;
  ProtocolClient& operator=(const ProtocolClient&) = delete;

  // How requests and notifies are written: 0 JSON (the default), 1 binary;
  // others fail with Zephcore::ArgumentError. Takes effect at the next Connect.
  int EncodingMode() const { return static_cast<int>(m_settings.mode); }
  void SetEncodingMode(int mode);
  // The largest frame body accepted from the server (1 MiB); a larger one
  // ends the connection with FrameTooLarge before it is read. At least 64 bytes.
  std::size_t MaxFrameBody() const { return m_settings.maxFrameBody; }
  void SetMaxFrameBody(std::size_t bytes);
  // How long a connect and the server's Welcome may take together (10 s).
  int HandshakeTimeoutMilliseconds() const { return static_cast<int>(m_settings.handshakeTimeout.count()); }
  void SetHandshakeTimeoutMilliseconds(int milliseconds);

  // Starts connecting to a numeric address or a host name (resolved on the
  // calling thread, as the TCP client does); does nothing while a connection
  // is open or opening. A connection that has ended is replaced, and what it
  // had not delivered yet is dropped. Fails like TcpSocket::Connect.
  void Connect(const std::string& host, int port);
  // Sends a request; its reply callback (which may be empty) gets the
  // response's data text. Returns its id (1 and up). Data is a JSON object
  // as text (empty for {}); bad data or a route past 255 bytes fails with
  // Zephcore::ArgumentError, and with no connection at all the call fails
  // with std::logic_error, before anything is sent. On a connection that has
  // ended (its Disconnect not delivered yet) nothing is sent and 0 is returned.
  std::uint32_t Request(const std::string& route, const std::string& data, ReplyCallback reply);
  // Sends a notify, which gets no response; fails and is dropped as Request.
  void Notify(const std::string& route, const std::string& data);
  // Ends the connection; Disconnect(ErrorCode::ClosedByClient) follows at the next Update.
  void Close();

  // The handler of pushes on route, called by the default ProcessMessage; an empty one removes it.
  void On(const std::string& route, PushHandler handler);

  // True from the server's Welcome until the connection ends.
  bool IsConnected() const;
  std::size_t PendingReplies() const { return m_replies.size(); }
  // Events waiting for Update.
  std::size_t PendingEvents() const;

  // Delivers every queued event, oldest first, including those queued
  // while callbacks run.
  void Update();
  // Runs Update once per rendered frame as a task of host, for as long as
  // host lives and this object is held by a std::shared_ptr elsewhere.
  void StartPump(Component& host);

  virtual void ProcessMessage(const ProtocolMessage& message);
  virtual void Disconnect(int err);
  virtual void Reset() {}

private:
  static Task Pump(std::weak_ptr<ProtocolClient> client);
  // The transport a message may be sent on, or null when it has ended;
  // fails when there is none.
  ProtocolTransport* Sending(const char* operation) const;
  void Deliver(ProtocolEvent& event);

  ProtocolTransport::Settings m_settings;
  std::shared_ptr<ProtocolTransport> m_transport;
  std::uint32_t m_lastId = 0;
  std::unordered_map<std::uint32_t, ReplyCallback> m_replies;
  std::unordered_map<std::string, PushHandler> m_pushHandlers;
  // Events taken out of the queue and not yet delivered, from m_drainAt on.
  std::vector<ProtocolEvent> m_draining;
  std::size_t m_drainAt = 0;
};

}  // namespace coil::Protocol
