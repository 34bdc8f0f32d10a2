#pragma once

#include "net/message/BinaryWriter.h"
#include "net/message/MemoryStream.h"

namespace coil::Zephly::Message {

// A binary message class: Regist() registers its handlers with
// BinaryMsgRegister, and Writer composes an outgoing message that Flush sends.
class BinaryMsgBase {
public:
  BinaryMsgBase() : Writer(_ms) {}
  virtual ~BinaryMsgBase() = default;
  BinaryMsgBase(const BinaryMsgBase&) = delete;
  BinaryMsgBase& operator=(const BinaryMsgBase&) = delete;

  virtual void Regist() = 0;

  // Sends the bytes written so far through ChannelManager.Send and starts a
  // new message; when sending fails they stay for another attempt.
  void Flush();

private:
  MemoryStream _ms;

public:
  BinaryWriter Writer;
};

}  // namespace coil::Zephly::Message
