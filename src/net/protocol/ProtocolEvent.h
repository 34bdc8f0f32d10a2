#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/ProtocolMessage.h"

namespace coil::Protocol {

// One thing a protocol connection reports to the main thread.
struct ProtocolEvent {
  enum class Kind : std::uint8_t {
    // The server's Welcome arrived: the session is open. `code` holds the heartbeat interval in milliseconds.
    Established,
    // A message arrived.
    Message,
    // The connection ended; `code` is the ErrorCode, `text` says what happened.
    Closed,
  };

  Kind kind = Kind::Message;
  ProtocolMessage message;
  int code = 0;
  std::string text;
};

}  // namespace coil::Protocol
