#pragma once

#include "net/tcp/BlockBuffer.h"
#include "net/tcp/IPackage.h"

namespace coil::Zephly::Tcp {

// Base for packages that read their input by position: each call wraps its
// bytes in a BlockBuffer (everything unread) and disposes it afterwards, also
// when the derived implementation fails.
class PackageBase : public IPackage {
public:
  void Unpack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onUnpacked) override;
  void Pack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onPacked) override;

  virtual void Unpack(Zephcore::BlockBuffer<std::uint8_t>& bytes, const Zephcore::BytesCallback& onUnpacked) = 0;
  virtual void Pack(Zephcore::BlockBuffer<std::uint8_t>& bytes, const Zephcore::BytesCallback& onPacked) = 0;
};

}  // namespace coil::Zephly::Tcp
