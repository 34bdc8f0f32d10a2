/*
 * Speaks the protocol with one client. Received bytes pass through the frame reader to
 * HandleFrame, which demands a Hello first and then sends messages on to the lobby or the room.
 * Output waits in a queue that is written one message at a time. Start, Deliver and Kick post to
 * the stream's executor, so other threads may call them and the session needs no lock. A session
 * ends either by KickNow, which lets a Bye out first, or by Close, which cuts it off at once.
 */
#include "RelaySession.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket/error.hpp>
#include <rapidjson/document.h>

#include "RelayLobby.h"
#include "RelayLog.h"
#include "RelayRoom.h"
#include "net/protocol/MessageCodec.h"

namespace coil::Relay {
namespace {

using Protocol::FrameKind;
using Protocol::MessageCodec;
using Protocol::MessageType;

// Headings are hundredths of a degree, any turn a script may compute.
constexpr std::int64_t kMaxHeading = 3600000;

// Escapes just quotes and backslashes, so a message must not contain control characters.
std::string ErrorJson(const std::string& message) {
  std::string json = "{\"error\":\"";
  for (const char c : message) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"}";
}

// False for a missing member, a value that is not an integer (1.0 counts as a double) or one out
// of range. In the last case out has already been overwritten, so callers must not use it after a
// false.
bool IntMember(const rapidjson::Value& object, const char* name, std::int64_t low, std::int64_t high,
               std::int64_t& out) {
  const auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsInt64()) return false;
  out = it->value.GetInt64();
  return out >= low && out <= high;
}

}  // namespace

// Members are initialised in the order of their declaration, so m_stream has to be declared before
// m_idleTimer and m_peer, which call it.
RelaySession::RelaySession(std::unique_ptr<RelayStream> stream, std::shared_ptr<RelayLobby> lobby)
    : m_stream(std::move(stream)), m_lobby(std::move(lobby)), m_idleTimer(m_stream->Executor()),
      m_peer(m_stream->Peer()) {}

void RelaySession::Start() {
  // shared_from_this() needs a shared_ptr to own the session already, so this cannot happen in the
  // constructor.
  boost::asio::post(m_stream->Executor(), [self = shared_from_this()] {
    self->m_lobby->Track(self);
    // The idle watch bounds the stream's opening handshake too.
    self->WatchIdle();
    self->m_stream->Open([self](const boost::system::error_code& error) {
      // The idle watch or a kick may have closed the session while the handshake was still going
      // on.
      if (self->m_closed) return;
      if (error) {
        self->Close("handshake failed: " + error.message());
        return;
      }
      self->Read();
    });
  });
}

void RelaySession::Deliver(SharedOut out) {
  // Rooms call this while holding their lock; posting keeps session code, which may call back into
  // the room, from running under it.
  boost::asio::post(m_stream->Executor(), [self = shared_from_this(), out = std::move(out)]() mutable {
    self->Enqueue(std::move(out));
  });
}

void RelaySession::Kick(std::string reason) {
  boost::asio::post(m_stream->Executor(),
                    [self = shared_from_this(), reason = std::move(reason)] { self->KickNow(reason); });
}

void RelaySession::Seat(std::shared_ptr<RelayRoom> room, int slot) {
  m_room = std::move(room);
  m_slot = slot;
}

void RelaySession::Read() {
  m_stream->Read([self = shared_from_this()](const boost::system::error_code& error,
                                             std::span<const std::uint8_t> bytes) {
    if (self->m_closed) return;
    if (error) {
      self->Close(error == boost::asio::error::eof || error == boost::beast::websocket::error::closed
                      ? "the client closed the connection"
                      : "receive failed: " + error.message());
      return;
    }
    self->m_lastReceive = Clock::now();
    const int failed = self->m_reader.Feed(bytes, [&](FrameKind kind, std::span<const std::uint8_t> body) {
      // One read can carry several frames. Once one of them has ended the session, those after it
      // are refused.
      return !self->m_closed && !self->m_closeAfterWrite && self->HandleFrame(kind, body);
    });
    // Comes before the look at `failed`, so that refusing frames after a kick is not reported as a
    // malformed frame. Returning without another Read also stops the receiving.
    if (self->m_closed || self->m_closeAfterWrite) return;
    if (failed != 0) {
      self->KickNow(failed == Protocol::ErrorCode::FrameTooLarge ? "frame too large" : "malformed frame");
      return;
    }
    self->Read();
  });
}

bool RelaySession::HandleFrame(FrameKind kind, std::span<const std::uint8_t> body) {
  std::string error;
  // The first frame must be a Hello. The mode is set before the Welcome is queued, and a second
  // Hello falls to the default case below and is refused.
  if (!m_helloSeen) {
    const std::optional<Protocol::EncodingMode> mode =
        kind == FrameKind::Hello ? MessageCodec::DecodeHello(body, error) : std::nullopt;
    if (!mode) return false;
    m_helloSeen = true;
    m_mode = *mode;
    Enqueue(MakeControl(MessageCodec::EncodeWelcome(kHeartbeatMs)));
    return true;
  }
  if (!TakeToken()) {
    KickNow("flooding: more than " + std::to_string(static_cast<int>(kMessageRate)) + " messages a second");
    // The frame itself was well formed, and the kick is already under way.
    return true;
  }
  switch (kind) {
    case FrameKind::Heartbeat:
      Enqueue(MakeControl(MessageCodec::EncodeHeartbeat()));
      return true;
    case FrameKind::JsonMessage:
    case FrameKind::BinaryMessage: {
      const std::optional<Protocol::ProtocolMessage> message = MessageCodec::DecodeMessage(kind, body, error);
      return message && HandleMessage(*message);
    }
    default:
      return false;
  }
}

// A bucket refilled by elapsed time up to kMessageBurst. At a rate of 50 a second, for example, a
// pause of 0.1 s would earn 5 messages. The Hello is handled before this and costs nothing.
bool RelaySession::TakeToken() {
  const Clock::time_point now = Clock::now();
  m_tokens = std::min(kMessageBurst, m_tokens + std::chrono::duration<double>(now - m_tokensAt).count() * kMessageRate);
  m_tokensAt = now;
  if (m_tokens < 1) return false;
  m_tokens -= 1;
  return true;
}

bool RelaySession::HandleMessage(const Protocol::ProtocolMessage& message) {
  if (message.type == MessageType::Request && message.route == "room.join") return HandleJoin(message);
  if (message.type == MessageType::Notify && message.route == "input") return HandleInput(message);
  // The round trip, and the frame the room is at, for the client's HUD.
  if (message.type == MessageType::Request && message.route == "ping") {
    // Frame 0 is reported while the client has no room.
    Enqueue(MakeResponse(message.id, message.route,
                         "{\"frame\":" + std::to_string(m_room ? m_room->Frame() : 0) + "}"));
    return true;
  }
  // A request is answered even when its route is unknown, because the client may be waiting for
  // that id; other unknown messages are ignored.
  if (message.type == MessageType::Request) {
    Enqueue(MakeResponse(message.id, message.route, ErrorJson("unknown route")));
  }
  return true;
}

bool RelaySession::HandleJoin(const Protocol::ProtocolMessage& message) {
  rapidjson::Document data;
  data.Parse(message.data.c_str(), message.data.size());
  // Data that is not a JSON object counts as a malformed frame and costs the client its
  // connection, whereas an unsuitable name below only gets an error answer.
  if (data.HasParseError() || !data.IsObject()) return false;
  const auto name = data.FindMember("name");
  std::int64_t from = 0;
  // Optional, with 0 meaning from the start. The upper bound makes the later cast to int exact.
  if (data.HasMember("from") && !IntMember(data, "from", 0, INT32_MAX, from)) return false;
  if (name == data.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0 ||
      name->value.GetStringLength() > kMaxNameBytes) {
    Enqueue(MakeResponse(message.id, message.route, ErrorJson("a name of 1 to 32 bytes is needed")));
    return true;
  }
  if (m_room || m_joining) {
    Enqueue(MakeResponse(message.id, message.route, ErrorJson("already in a room")));
    return true;
  }
  m_joining = true;
  const std::string playerName(name->value.GetString(), name->value.GetStringLength());
  // On success the room has sent the answer itself, so only a refusal is answered below. A kick
  // from the room is posted and runs after this handler, when m_room is set and KickNow can still
  // give up the slot.
  RelayLobby::Seat seat = m_lobby->Join(shared_from_this(), playerName, static_cast<int>(from), message.id);
  m_joining = false;
  if (!seat.room) {
    Enqueue(MakeResponse(message.id, message.route, ErrorJson(seat.error)));
    return true;
  }
  Seat(std::move(seat.room), seat.slot);
  return true;
}

// {"f": last frame applied, "h": heading, "b": 0 or 1, "hs": [[frame, hash], ...]}
bool RelaySession::HandleInput(const Protocol::ProtocolMessage& message) {
  rapidjson::Document data;
  data.Parse(message.data.c_str(), message.data.size());
  if (data.HasParseError() || !data.IsObject()) return false;
  std::int64_t frame = 0, heading = 0, boost = 0;
  // The heading limit of 3600000 hundredths of a degree is 100 full turns either way (3600000 /
  // 36000).
  if (!IntMember(data, "f", 0, INT32_MAX, frame) || !IntMember(data, "h", -kMaxHeading, kMaxHeading, heading) ||
      !IntMember(data, "b", 0, 1, boost)) {
    return false;
  }
  std::vector<HashReport> hashes;
  const auto reports = data.FindMember("hs");
  if (reports != data.MemberEnd()) {
    if (!reports->value.IsArray() || reports->value.Size() > kMaxHashReports) return false;
    for (const rapidjson::Value& report : reports->value.GetArray()) {
      // One bad report rejects the whole message, before the room has seen any part of it.
      if (!report.IsArray() || report.Size() != 2 || !report[0].IsInt() || !report[1].IsUint()) return false;
      hashes.push_back({report[0].GetInt(), report[1].GetUint()});
    }
  }
  // Input without a seat is dropped quietly and is no reason to disconnect.
  if (!m_room) return true;
  m_room->Input(m_slot, this, PlayerInput{static_cast<std::int32_t>(heading), boost != 0}, static_cast<int>(frame),
                hashes);
  return true;
}

void RelaySession::Enqueue(SharedOut out) {
  // Nothing may follow a Bye, so from then on new messages are dropped.
  if (m_closed || m_closeAfterWrite) return;
  const std::size_t size = out->For(m_mode).size();
  // The message being written still counts, as it leaves the queue only when its write is done. A
  // client that reads too slowly is cut off here without a Bye, which would have to wait in the
  // same queue.
  if (m_queuedBytes + size > kSendQueueCap) {
    Close("send queue full (" + std::to_string(m_queuedBytes) + " bytes wait)");
    return;
  }
  m_queuedBytes += size;
  m_queue.push_back(std::move(out));
  Write();
}

void RelaySession::Write() {
  // One write at a time; the handler below calls Write again for the next message.
  if (m_writing || m_queue.empty() || m_closed) return;
  m_writing = true;
  // A reference into the message at the front of the queue, which must therefore stay there until
  // the handler has run.
  const Zephcore::Bytes& bytes = m_queue.front()->For(m_mode);
  m_stream->Write(bytes, [self = shared_from_this()](const boost::system::error_code& error) {
    self->m_writing = false;
    if (self->m_closed) {
      self->m_queue.clear();
      return;
    }
    if (error) {
      self->Close("send failed: " + error.message());
      return;
    }
    self->m_queuedBytes -= self->m_queue.front()->For(self->m_mode).size();
    self->m_queue.pop_front();
    // The Bye was the last message queued, so an empty queue means that it has been written.
    if (self->m_queue.empty() && self->m_closeAfterWrite) {
      self->Close("kicked");
      return;
    }
    self->Write();
  });
}

void RelaySession::WatchIdle() {
  // Looks once a second instead of restarting the timer on each receive, so a silent client may
  // last up to about a second longer than kIdleTimeout.
  m_idleTimer.expires_after(std::chrono::seconds(1));
  m_idleTimer.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
    if (error || self->m_closed) return;
    if (Clock::now() - self->m_lastReceive > kIdleTimeout) {
      self->Close("silent for too long");
      return;
    }
    // A kicked client that does not read its Bye is closed all the same.
    if (self->m_closeAfterWrite) {
      self->Close("kicked, Bye not taken");
      return;
    }
    self->WatchIdle();
  });
}

void RelaySession::KickNow(const std::string& reason) {
  if (m_closed || m_closeAfterWrite) return;
  RelayLog::Line("relay", m_peer + " dropped: " + reason);
  // Has to come before m_closeAfterWrite is set, or Enqueue would drop the Bye. If the queue is
  // full, Enqueue closes the session instead, and m_room is then already empty below.
  Enqueue(MakeControl(MessageCodec::EncodeBye(reason)));
  m_closeAfterWrite = true;
  // The room no longer counts on this client.
  if (m_room) {
    m_room->Leave(m_slot, this);
    m_room.reset();
  }
  m_reader = Protocol::FrameReader(kMaxClientFrame);
}

void RelaySession::Close(const std::string& why) {
  if (m_closed) return;
  // Set first, so handlers that run later see it and stop; a second Close returns above.
  m_closed = true;
  if (why != "kicked" && why != "the client closed the connection") RelayLog::Line("relay", m_peer + " closed: " + why);
  m_stream->Close();
  // The cancelled handler lets go of its pointer to the session, which has to be destroyed before
  // the lobby stops counting it as live.
  m_idleTimer.cancel();
  // A write in progress still reads its bytes until its handler runs.
  if (!m_writing) m_queue.clear();
  m_queuedBytes = 0;
  // Empty after a kick, which has already given up the slot, so Leave is called once per seat.
  if (m_room) {
    m_room->Leave(m_slot, this);
    m_room.reset();
  }
}

}  // namespace coil::Relay
