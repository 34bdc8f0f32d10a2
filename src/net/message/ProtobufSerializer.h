#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "net/tcp/Bytes.h"

namespace google::protobuf {
class Descriptor;
class Message;
class MessageLite;
}  // namespace google::protobuf

namespace coil::Zephly::Message {

// A Protocol Buffers encoding or decoding failure.
class ProtobufError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Front of the Protocol Buffers library: messages to bytes and back. Failures
// raise ProtobufError.
class ProtobufSerializer {
public:
  ProtobufSerializer() = delete;

  // Exactly the bytes of the encoded message.
  static Zephcore::Bytes Serialize(const google::protobuf::MessageLite& obj);
  template <class T>
  static Zephcore::Bytes Serialize(const T& t) {
    return Serialize(static_cast<const google::protobuf::MessageLite&>(t));
  }

  // A new message of the generated type described by type.
  static std::unique_ptr<google::protobuf::Message> Deserialize(const google::protobuf::Descriptor* type,
                                                                std::span<const std::uint8_t> bytes);
  template <class T>
  static T Deserialize(std::span<const std::uint8_t> bytes) {
    T t;
    ParseInto(t, bytes);
    return t;
  }

  static void ParseInto(google::protobuf::MessageLite& message, std::span<const std::uint8_t> bytes);
};

}  // namespace coil::Zephly::Message
