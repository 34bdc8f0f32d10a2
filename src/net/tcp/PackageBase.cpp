/*
 * Adapts the byte-array calls of IPackage to the overloads that take a BlockBuffer, which derived
 * packages implement.
 */
#include "net/tcp/PackageBase.h"

#include <memory>

namespace coil::Zephly::Tcp {
namespace {

template <class Call>
void WithWrapper(const Zephcore::Bytes& source, Call call) {
  // The buffer works on its own copy, so a package may change the contents without touching the
  // caller's bytes.
  Zephcore::BlockBuffer<std::uint8_t> buffer(std::make_shared<Zephcore::Bytes>(source));
  struct DisposeOnExit {
    Zephcore::BlockBuffer<std::uint8_t>& buffer;
    ~DisposeOnExit() { buffer.Dispose(); }
  } guard{buffer};
  call(buffer);
}

}  // namespace

void PackageBase::Unpack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onUnpacked) {
  WithWrapper(source, [&](Zephcore::BlockBuffer<std::uint8_t>& buffer) { Unpack(buffer, onUnpacked); });
}

void PackageBase::Pack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onPacked) {
  WithWrapper(source, [&](Zephcore::BlockBuffer<std::uint8_t>& buffer) { Pack(buffer, onPacked); });
}

}  // namespace coil::Zephly::Tcp
