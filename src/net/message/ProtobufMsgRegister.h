#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "net/message/ProtobufMsgRegistInfo.h"

namespace google::protobuf {
class Descriptor;
}

namespace coil::Zephly::Message {

// Handlers of Protocol Buffers messages by their type's full name. Static
// state without locks: use it from one thread.
class ProtobufMsgRegister {
public:
  ProtobufMsgRegister() = delete;

  // Registers every class declared with ProtobufRegistHelper (see BinaryRegistHelper).
  static void Init();

  // T is a generated message type; a type already registered fails with ArgumentError.
  template <class T>
  static void Regist(std::function<void(const T&)> onMsg) {
    Add(T::descriptor()->full_name(), std::make_shared<ProtobufMsgRegistInfo<T>>(std::move(onMsg)));
  }
  template <class T>
  static void Unregist() {
    Unregist(T::descriptor());
  }
  static void Unregist(const google::protobuf::Descriptor* type);

  // Decodes bytes for the handler registered under key (a full type name); a
  // key not present fails with KeyNotFoundError.
  static void Dispatch(const std::string& key, std::span<const std::uint8_t> bytes);

  static void Add(const std::string& fullName, std::shared_ptr<IProtobufMsgRegistInfo> info);
  // Forgets every handler (and the instances Init made).
  static void Reset();
};

}  // namespace coil::Zephly::Message
