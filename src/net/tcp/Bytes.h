#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace coil::Zephcore {

// The byte array that every socket, package and message operation passes around.
using Bytes = std::vector<std::uint8_t>;
using BytesCallback = std::function<void(const Bytes&)>;

// One immutable byte array shared by everything that carries it: a received
// chunk is copied out of the receive buffer once, or is the receive buffer's
// own array handed over, and the receive event, the message event and any
// queued record then hold the same array. It converts to
// const Bytes&, so a subscriber that only reads takes const Bytes& as before.
// An empty SharedBytes holds no array and reads as an empty one.
class SharedBytes {
public:
  SharedBytes() = default;
  explicit SharedBytes(Bytes bytes) : m_bytes(std::make_shared<const Bytes>(std::move(bytes))) {}
  explicit SharedBytes(std::shared_ptr<const Bytes> bytes) : m_bytes(std::move(bytes)) {}

  const Bytes& View() const { return m_bytes ? *m_bytes : kEmpty; }
  operator const Bytes&() const { return View(); }

  // The shared array itself; null for an empty SharedBytes.
  const std::shared_ptr<const Bytes>& Share() const { return m_bytes; }

  std::size_t size() const { return View().size(); }
  bool empty() const { return View().empty(); }
  const std::uint8_t* data() const { return View().data(); }
  Bytes::const_iterator begin() const { return View().begin(); }
  Bytes::const_iterator end() const { return View().end(); }

private:
  static inline const Bytes kEmpty{};
  std::shared_ptr<const Bytes> m_bytes;
};

}  // namespace coil::Zephcore
