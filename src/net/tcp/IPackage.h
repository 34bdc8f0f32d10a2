#pragma once

#include "net/tcp/Bytes.h"

namespace coil::Zephly::Tcp {

// Turns outgoing messages into wire bytes and received wire bytes into messages.
class IPackage {
public:
  virtual ~IPackage() = default;

  // Calls onUnpacked once per message found in source, now or later. Source
  // is valid during the call only: a message passed on after Unpack returned
  // must be an array that the package keeps itself.
  virtual void Unpack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onUnpacked) = 0;
  // Calls onPacked with the wire bytes of the message source.
  virtual void Pack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onPacked) = 0;
};

}  // namespace coil::Zephly::Tcp
