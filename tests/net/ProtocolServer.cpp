#include "ProtocolServer.h"

#include <poll.h>
#include <sys/socket.h>

#include <utility>

#include "net/protocol/MessageCodec.h"

namespace coil::test {
namespace {

using Protocol::FrameKind;
using Protocol::MessageCodec;

// How long the server thread waits for bytes before it looks at what the test asked for.
constexpr int kServerPollMilliseconds = 5;
constexpr std::size_t kServerReadSize = 65536;

}  // namespace

ProtocolServer::ProtocolServer(Options options) : m_options(options), m_thread([this] { Run(); }) {}

ProtocolServer::~ProtocolServer() {
  m_stop = true;
  m_thread.join();
}

void ProtocolServer::Queue(Action action, Zephcore::Bytes bytes) {
  std::lock_guard lock(m_mutex);
  m_pending.push_back(Pending{action, std::move(bytes)});
}

void ProtocolServer::Send(Protocol::EncodingMode mode, const Protocol::ProtocolMessage& message) {
  Queue(Action::Write, MessageCodec::EncodeMessage(mode, message));
}

void ProtocolServer::SendRaw(Zephcore::Bytes bytes) { Queue(Action::Write, std::move(bytes)); }
void ProtocolServer::Close() { Queue(Action::Close); }
void ProtocolServer::Reset() { Queue(Action::Reset); }

std::optional<Protocol::EncodingMode> ProtocolServer::HelloMode() {
  std::lock_guard lock(m_mutex);
  return m_helloMode;
}

std::vector<Protocol::ProtocolMessage> ProtocolServer::WaitForMessages(std::size_t count,
                                                                        std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  m_changed.wait_for(lock, timeout, [&] { return m_messages.size() >= count; });
  return m_messages;
}

std::vector<FrameKind> ProtocolServer::MessageKinds() {
  std::lock_guard lock(m_mutex);
  return m_kinds;
}

bool ProtocolServer::WaitForClientEnd(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, timeout, [&] { return m_clientEnded; });
}

void ProtocolServer::Run() {
  std::unique_ptr<PeerSocket> peer;
  while (!m_stop && !peer) {
    try {
      peer = m_listener.Accept(100ms);
    } catch (const std::exception&) {
      // No client yet.
    }
  }
  if (!peer) return;
  Protocol::FrameReader reader(1 << 24);
  try {
    while (!m_stop && Serve(*peer, reader)) {
    }
  } catch (const std::exception&) {
    // The client went while the server was writing.
    std::lock_guard lock(m_mutex);
    m_clientEnded = true;
    m_changed.notify_all();
  }
}

bool ProtocolServer::Serve(PeerSocket& peer, Protocol::FrameReader& reader) {
  if (!CarryOut(peer)) return false;
  pollfd readable{peer.Handle(), POLLIN, 0};
  if (::poll(&readable, 1, kServerPollMilliseconds) <= 0) return true;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = peer.ReadSome(kServerReadSize, 1s);
  } catch (const std::exception&) {
    bytes.clear();
  }
  if (bytes.empty()) {
    std::lock_guard lock(m_mutex);
    m_clientEnded = true;
    m_changed.notify_all();
    return false;
  }
  bool open = true;
  reader.Feed(bytes, [&](FrameKind kind, std::span<const std::uint8_t> body) {
    open = open && HandleFrame(peer, kind, body);
    return open;
  });
  return open && reader.Error() == 0;
}

bool ProtocolServer::HandleFrame(PeerSocket& peer, FrameKind kind, std::span<const std::uint8_t> body) {
  std::string error;
  switch (kind) {
    case FrameKind::Hello: {
      const auto mode = MessageCodec::DecodeHello(body, error);
      {
        std::lock_guard lock(m_mutex);
        m_helloMode = mode;
        m_changed.notify_all();
      }
      if (m_options.sendWelcome && !m_writeClosed) peer.WriteAll(MessageCodec::EncodeWelcome(m_options.heartbeatMs));
      return mode.has_value();
    }
    case FrameKind::Heartbeat:
      ++m_heartbeats;
      if (m_options.answerHeartbeats && !m_writeClosed) peer.WriteAll(MessageCodec::EncodeHeartbeat());
      return true;
    case FrameKind::JsonMessage:
    case FrameKind::BinaryMessage: {
      auto message = MessageCodec::DecodeMessage(kind, body, error);
      if (!message) return false;
      {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(*message);
        m_kinds.push_back(kind);
        m_changed.notify_all();
      }
      if (message->type == Protocol::MessageType::Request && m_options.answerRequests && !m_writeClosed) {
        const auto mode = kind == FrameKind::JsonMessage ? Protocol::EncodingMode::Json : Protocol::EncodingMode::Binary;
        Protocol::ProtocolMessage response{Protocol::MessageType::Response, message->id, message->route, message->data};
        peer.WriteAll(MessageCodec::EncodeMessage(mode, response));
      }
      return true;
    }
    default:
      return false;
  }
}

bool ProtocolServer::CarryOut(PeerSocket& peer) {
  std::vector<Pending> pending;
  {
    std::lock_guard lock(m_mutex);
    pending.swap(m_pending);
  }
  for (Pending& step : pending) {
    switch (step.action) {
      case Action::Write:
        if (!m_writeClosed) peer.WriteAll(step.bytes);
        break;
      case Action::Close:
        // The end of stream only: unread bytes at close would make it a reset.
        ::shutdown(peer.Handle(), SHUT_WR);
        m_writeClosed = true;
        break;
      case Action::Reset:
        peer.Reset();
        return false;
    }
  }
  return true;
}

}  // namespace coil::test
