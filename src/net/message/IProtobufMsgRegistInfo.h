#pragma once

#include <cstdint>
#include <span>

namespace coil::Zephly::Message {

// One registered Protocol Buffers message type: decodes the bytes and hands the message on.
class IProtobufMsgRegistInfo {
public:
  virtual ~IProtobufMsgRegistInfo() = default;
  virtual void OnBytes(std::span<const std::uint8_t> msg) = 0;
};

}  // namespace coil::Zephly::Message
