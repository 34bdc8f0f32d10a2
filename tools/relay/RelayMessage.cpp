/*
 * Encodes a message once, so that a broadcast costs one encoding per format however many clients
 * receive it. Pushes and responses go through Make, while control frames arrive already encoded.
 */
#include "RelayMessage.h"

namespace coil::Relay {
namespace {

SharedOut Make(Protocol::MessageType type, std::uint32_t id, std::string_view route, std::string data, bool binary) {
  Protocol::ProtocolMessage message;
  message.type = type;
  message.id = id;
  message.route = std::string(route);
  message.data = std::move(data);
  auto out = std::make_shared<OutMessage>();
  out->json = Protocol::MessageCodec::EncodeMessage(Protocol::EncodingMode::Json, message);
  // Left empty when not wanted; For() then falls back to the JSON form.
  if (binary) out->binary = Protocol::MessageCodec::EncodeMessage(Protocol::EncodingMode::Binary, message);
  return out;
}

}  // namespace

// Pushes answer no request, hence the id 0.
SharedOut MakePush(std::string_view route, std::string data, bool binary) {
  return Make(Protocol::MessageType::Push, 0, route, std::move(data), binary);
}

SharedOut MakeResponse(std::uint32_t id, std::string_view route, std::string data) {
  return Make(Protocol::MessageType::Response, id, route, std::move(data), true);
}

SharedOut MakeControl(Zephcore::Bytes frame) {
  auto out = std::make_shared<OutMessage>();
  // Copied first, since the next line moves the frame away.
  out->json = frame;
  out->binary = std::move(frame);
  return out;
}

}  // namespace coil::Relay
