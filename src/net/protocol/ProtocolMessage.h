#pragma once

#include <cstdint>
#include <string>

namespace coil::Protocol {

// What a message is, as it travels in both encodings.
enum class MessageType : std::uint8_t {
  Request = 0,
  Notify = 1,
  Response = 2,
  Push = 3,
};
inline constexpr int kMessageTypeCount = 4;

// How the client writes its messages; it reads both.
enum class EncodingMode : std::uint8_t {
  Json = 0,
  Binary = 1,
};

// One message of the game-server protocol: a request (with the id its
// response repeats), a notify, a response or a push. `data` is a JSON object
// as text.
struct ProtocolMessage {
  MessageType type = MessageType::Notify;
  std::uint32_t id = 0;
  std::string route;
  std::string data = "{}";

  bool operator==(const ProtocolMessage&) const = default;
};

// Why a connection of the protocol client ended, as Disconnect(err) receives it.
namespace ErrorCode {
inline constexpr int ClosedByClient = 0;
inline constexpr int ClosedByPeer = 1;
inline constexpr int ConnectFailed = 2;
inline constexpr int HeartbeatTimeout = 3;
inline constexpr int MalformedFrame = 4;
inline constexpr int FrameTooLarge = 5;
inline constexpr int Kicked = 6;
inline constexpr int ConnectionLost = 7;
inline constexpr int HandshakeFailed = 8;
}  // namespace ErrorCode

}  // namespace coil::Protocol
