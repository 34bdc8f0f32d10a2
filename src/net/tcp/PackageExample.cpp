/*
 * Hands source itself to the callback, uncopied and before returning, even when it is empty.
 */
#include "net/tcp/PackageExample.h"

namespace coil {

void PackageExample::Unpack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onUnpacked) {
  onUnpacked(source);
}

void PackageExample::Pack(const Zephcore::Bytes& source, const Zephcore::BytesCallback& onPacked) {
  onPacked(source);
}

}  // namespace coil
