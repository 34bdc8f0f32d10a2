#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "net/message/BinaryReader.h"

namespace coil::Zephly::Message {

// Handlers of binary messages by int key. Static state without locks: use it from one thread.
class BinaryMsgRegister {
public:
  using Handler = std::function<void(BinaryReader&)>;

  BinaryMsgRegister() = delete;

  // Registers every class declared with BinaryRegistHelper (see there).
  static void Init();
  // A key already present fails with ArgumentError.
  static void Regist(int key, Handler onMsg);
  static void Unregist(int key);
  // Calls the key's handler with a reader over a copy of bytes; a key not
  // present fails with KeyNotFoundError.
  static void Dispatch(int key, std::span<const std::uint8_t> bytes);

  // Forgets every handler (and the instances Init made).
  static void Reset();
};

}  // namespace coil::Zephly::Message
