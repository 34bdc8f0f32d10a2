/*
 * Converts messages to exactly sized byte arrays and parses them back, turning the library's false
 * results into exceptions. Deserialize creates an empty message from a runtime descriptor and
 * fills it through ParseInto, which also serves callers that already have a message.
 */
#include "net/message/ProtobufSerializer.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <limits>
#include <string>

#include "net/tcp/Errors.h"

namespace coil::Zephly::Message {

Zephcore::Bytes ProtobufSerializer::Serialize(const google::protobuf::MessageLite& obj) {
  // Tested up front so that the error can list the missing fields.
  if (!obj.IsInitialized()) {
    throw ProtobufError("cannot serialize " + obj.GetTypeName() + ", missing required fields: " +
                        obj.InitializationErrorString());
  }
  const std::size_t size = obj.ByteSizeLong();
  // The library's array calls take an int size, so this check must come before the cast below.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw ProtobufError("cannot serialize " + obj.GetTypeName() + ": " + std::to_string(size) +
                        " bytes exceed the 2 GiB limit");
  }
  Zephcore::Bytes bytes(size);
  if (!obj.SerializeToArray(bytes.data(), static_cast<int>(size))) {
    throw ProtobufError("failed to serialize " + obj.GetTypeName());
  }
  return bytes;
}

std::unique_ptr<google::protobuf::Message> ProtobufSerializer::Deserialize(const google::protobuf::Descriptor* type,
                                                                           std::span<const std::uint8_t> bytes) {
  if (!type) throw Zephcore::ArgumentNullError("ProtobufSerializer.Deserialize: type is null");
  // The factory keeps ownership of the prototype; New makes a separate empty message for the
  // caller. A descriptor without compiled-in generated code yields null.
  const google::protobuf::Message* prototype =
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
  if (!prototype) throw ProtobufError("no generated message type for " + type->full_name());
  std::unique_ptr<google::protobuf::Message> message(prototype->New());
  ParseInto(*message, bytes);
  return message;
}

// Parsing clears message first, so old contents are replaced, not merged. After a failure message
// may be partly filled and should not be used. Empty input is valid and gives default values,
// unless the type has required fields.
void ProtobufSerializer::ParseInto(google::protobuf::MessageLite& message, std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw ProtobufError("cannot parse " + message.GetTypeName() + " from more than 2 GiB");
  }
  if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    throw ProtobufError("failed to parse " + message.GetTypeName() + " from " + std::to_string(bytes.size()) +
                        " bytes");
  }
}

}  // namespace coil::Zephly::Message
