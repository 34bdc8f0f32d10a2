#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/protocol/FrameReader.h"
#include "net/protocol/ProtocolMessage.h"
#include "net/tcp/Bytes.h"

namespace coil::Protocol {

// The protocol's version, sent in Hello and repeated in Welcome.
inline constexpr std::uint8_t kProtocolVersion = 1;
// How deep a message's data may nest, the data object itself being level 1.
inline constexpr int kMaxDataDepth = 32;
// The longest route, in bytes.
inline constexpr std::size_t kMaxRouteLength = 255;

// Writes and reads the frames of the game-server protocol (docs/protocol.md).
// Encoding takes the data object as JSON text and fails with
// Zephcore::ArgumentError when it is not one object within kMaxDataDepth or
// the route is too long; decoding fails with a reason for anything a peer
// may send wrong, never by throwing.
class MessageCodec {
public:
  static Zephcore::Bytes EncodeHello(EncodingMode mode);
  static Zephcore::Bytes EncodeWelcome(std::uint32_t heartbeatMilliseconds);
  static Zephcore::Bytes EncodeHeartbeat();
  static Zephcore::Bytes EncodeBye(std::string_view reason);
  // A whole message frame; empty data text stands for {}.
  static Zephcore::Bytes EncodeMessage(EncodingMode mode, const ProtocolMessage& message);

  // The body of a JsonMessage or BinaryMessage frame as a message, its data
  // written back as compact JSON text; nullopt with the reason in `error`.
  static std::optional<ProtocolMessage> DecodeMessage(FrameKind kind, std::span<const std::uint8_t> body,
                                                      std::string& error);
  // The heartbeat interval of a Welcome body, in milliseconds; nullopt with the reason in `error`.
  static std::optional<std::uint32_t> DecodeWelcome(std::span<const std::uint8_t> body, std::string& error);
  // The mode a Hello body asks for; nullopt with the reason in `error`.
  static std::optional<EncodingMode> DecodeHello(std::span<const std::uint8_t> body, std::string& error);

  // A frame of that kind around body.
  static Zephcore::Bytes Frame(FrameKind kind, std::span<const std::uint8_t> body);
};

}  // namespace coil::Protocol
