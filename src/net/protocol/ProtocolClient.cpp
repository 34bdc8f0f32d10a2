/*
 * Main-thread side of a game-server connection: it checks settings, numbers requests, encodes
 * outgoing messages and hands incoming events to callbacks. Connect builds a transport from the
 * current settings, and Request and Notify reach it through Sending. Update swaps the transport's
 * queue into m_draining and passes the events one by one to Deliver, which matches responses with
 * m_replies. A Closed event drops the transport, after which nothing can be sent until Connect is
 * called again.
 */
#include "net/protocol/ProtocolClient.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "diag/Log.h"
#include "engine/Component.h"
#include "engine/Wait.h"
#include "net/protocol/MessageCodec.h"
#include "net/tcp/Errors.h"

namespace coil::Protocol {
namespace {

constexpr char kClientModule[] = "ProtocolClient";
// Below this a frame cap would refuse the handshake's own frames.
constexpr std::size_t kMinFrameBody = 64;

}  // namespace

ProtocolClient::~ProtocolClient() {
  if (m_transport) m_transport->Close(ErrorCode::ClosedByClient, {});
}

void ProtocolClient::SetEncodingMode(int mode) {
  // Checked before the cast, because the enum is one byte wide: 256 would wrap to 0 and pass for
  // JSON.
  if (mode != static_cast<int>(EncodingMode::Json) && mode != static_cast<int>(EncodingMode::Binary)) {
    throw Zephcore::ArgumentError("ProtocolClient.EncodingMode: " + std::to_string(mode) +
                                  " is neither 0 (JSON) nor 1 (binary)");
  }
  m_settings.mode = static_cast<Protocol::EncodingMode>(mode);
}

void ProtocolClient::SetMaxFrameBody(std::size_t bytes) {
  if (bytes < kMinFrameBody) {
    throw Zephcore::ArgumentError("ProtocolClient.MaxFrameBody: at least " + std::to_string(kMinFrameBody) +
                                  " bytes");
  }
  m_settings.maxFrameBody = bytes;
}

void ProtocolClient::SetHandshakeTimeoutMilliseconds(int milliseconds) {
  if (milliseconds <= 0) throw Zephcore::ArgumentError("ProtocolClient.HandshakeTimeout: must be positive");
  m_settings.handshakeTimeout = std::chrono::milliseconds(milliseconds);
}

void ProtocolClient::Connect(const std::string& host, int port) {
  if (m_transport && !m_transport->Ended()) return;
  // The transport has ended already, so this only releases its socket. If its Closed event was
  // still waiting, Disconnect is not called for it.
  if (m_transport) m_transport->Close(ErrorCode::ClosedByClient, {});
  m_transport.reset();
  m_draining.clear();
  // Reset together with m_draining: a position past the end would make the subtraction in
  // PendingEvents wrap around.
  m_drainAt = 0;
  m_replies.clear();
  m_lastId = 0;
  auto transport = std::make_shared<ProtocolTransport>(m_settings);
  transport->Connect(host, port);
  // Stored only once Connect has returned: if it throws, m_transport stays null and a later
  // Request fails as not connected.
  m_transport = std::move(transport);
}

ProtocolTransport* ProtocolClient::Sending(const char* operation) const {
  if (!m_transport) throw std::logic_error(std::string("ProtocolClient.") + operation + ": not connected");
  return m_transport->Ended() ? nullptr : m_transport.get();
}

std::uint32_t ProtocolClient::Request(const std::string& route, const std::string& data, ReplyCallback reply) {
  ProtocolTransport* transport = Sending("Request");
  std::uint32_t id = m_lastId + 1;
  // Id 0 is kept free, as Request returns it for nothing sent: after 4294967295 the sum wraps to 0
  // and becomes 1.
  if (id == 0) id = 1;
  ProtocolMessage message{MessageType::Request, id, route, data};
  // Encoded even if the transport has ended, so bad input throws either way, and before m_lastId
  // moves, so a failure uses up no id.
  const Zephcore::Bytes frame = MessageCodec::EncodeMessage(m_settings.mode, message);
  if (transport == nullptr || !transport->Send(frame)) return 0;
  m_lastId = id;
  // Storing it after Send is early enough: the response is delivered by Update on this same
  // thread, not by an I/O thread.
  if (reply) m_replies[id] = std::move(reply);
  return id;
}

void ProtocolClient::Notify(const std::string& route, const std::string& data) {
  ProtocolTransport* transport = Sending("Notify");
  const Zephcore::Bytes frame =
      MessageCodec::EncodeMessage(m_settings.mode, ProtocolMessage{MessageType::Notify, 0, route, data});
  if (transport != nullptr) transport->Send(frame);
}

void ProtocolClient::Close() {
  if (m_transport) m_transport->Close(ErrorCode::ClosedByClient, "closed by the client");
}

void ProtocolClient::On(const std::string& route, PushHandler handler) {
  if (handler) {
    m_pushHandlers[route] = std::move(handler);
  } else {
    m_pushHandlers.erase(route);
  }
}

bool ProtocolClient::IsConnected() const { return m_transport && m_transport->Established() && !m_transport->Ended(); }

std::size_t ProtocolClient::PendingEvents() const {
  return m_draining.size() - m_drainAt + (m_transport ? m_transport->PendingEvents() : 0);
}

void ProtocolClient::Update() {
  for (;;) {
    if (m_drainAt == m_draining.size()) {
      // TakeEvents swaps the two vectors, so delivered events left in here would land in the
      // transport's queue and come back.
      m_draining.clear();
      m_drainAt = 0;
      if (!m_transport) return;
      m_transport->TakeEvents(m_draining);
      if (m_draining.empty()) return;
    }
    // Taken out first: a callback may connect again, which empties m_draining.
    ProtocolEvent event = std::move(m_draining[m_drainAt++]);
    try {
      Deliver(event);
    } catch (...) {
      Halden::Log::Error("[ProtocolClient.Update]: " + Zephcore::DescribeException(std::current_exception()),
                         kClientModule);
      // m_drainAt is already past the failed event, so the next Update goes on with the one after
      // it.
      return;
    }
  }
}

void ProtocolClient::Deliver(ProtocolEvent& event) {
  switch (event.kind) {
    case ProtocolEvent::Kind::Established:
      Reset();
      return;
    case ProtocolEvent::Kind::Message: {
      ReplyCallback reply;
      if (event.message.type == MessageType::Response) {
        if (auto pending = m_replies.find(event.message.id); pending != m_replies.end()) {
          // Removed before any callback runs, so callbacks may change m_replies, and a repeated
          // response with the same id finds nothing to call.
          reply = std::move(pending->second);
          m_replies.erase(pending);
        }
      }
      ProcessMessage(event.message);
      if (reply) reply(event.message.data);
      return;
    }
    case ProtocolEvent::Kind::Closed: {
      // Dropped first, so that Disconnect may connect again.
      if (m_transport) m_transport->Close(event.code, event.text);
      m_transport.reset();
      m_replies.clear();
      if (!event.text.empty()) Halden::Log::Info("connection ended (" + std::to_string(event.code) + "): " + event.text,
                                                 kClientModule);
      Disconnect(event.code);
      return;
    }
  }
}

void ProtocolClient::ProcessMessage(const ProtocolMessage& message) {
  if (message.type != MessageType::Push) return;
  if (auto handler = m_pushHandlers.find(message.route); handler != m_pushHandlers.end()) {
    // A copy: the handler may replace itself.
    const PushHandler call = handler->second;
    call(message);
  }
}

void ProtocolClient::Disconnect(int err) { (void)err; }

void ProtocolClient::StartPump(Component& host) { host.StartTask(Pump(weak_from_this())); }

Task ProtocolClient::Pump(std::weak_ptr<ProtocolClient> client) {
  for (;;) {
    {
      // The strong reference lives only inside this block; held across the co_await, it would keep
      // the client alive for as long as the task.
      const std::shared_ptr<ProtocolClient> held = client.lock();
      if (!held) co_return;
      held->Update();
    }
    co_await Wait::NextFrame{};
  }
}

}  // namespace coil::Protocol
