#pragma once

namespace coil::Zephly::Message {

// A Protocol Buffers message class: Regist() registers its handlers with ProtobufMsgRegister.
class ProtobufMsgBase {
public:
  virtual ~ProtobufMsgBase() = default;
  virtual void Regist() = 0;
};

}  // namespace coil::Zephly::Message
