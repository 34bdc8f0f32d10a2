#pragma once

#include <functional>

#include "net/tcp/IPackage.h"

namespace coil {

// The pass-through package of the game's connection: every received chunk is
// one message and every message is sent as it is, because the game protocol's
// framing happens in the scripts. The pack and unpack callbacks are only
// stored: they are script functions, which must never run on a completion
// thread, and whoever hosts the scripts decides when to call them.
class PackageExample : public Zephly::Tcp::IPackage {
public:
  using PackCallback = std::function<void(const Zephcore::Bytes&, const Zephcore::BytesCallback&)>;

  void Unpack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onUnpacked) override;
  void Pack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onPacked) override;

  void SetPackCB(PackCallback cb) { m_onPack = std::move(cb); }
  void SetUnPackCB(PackCallback cb) { m_onUnpack = std::move(cb); }
  const PackCallback& PackCB() const { return m_onPack; }
  const PackCallback& UnPackCB() const { return m_onUnpack; }

private:
  PackCallback m_onPack;
  PackCallback m_onUnpack;
};

}  // namespace coil
