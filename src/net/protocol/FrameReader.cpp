/*
 * Turns the five-byte header of a frame into the frame's whole length, for bytes lying in the
 * incoming chunk and for those gathered in m_pending. A bad header leaves its reason in m_error,
 * which ends Feed's loop.
 */
#include "net/protocol/FrameReader.h"

namespace coil::Protocol {

bool IsKnownFrameKind(std::uint8_t kind) {
  return kind >= static_cast<std::uint8_t>(FrameKind::Hello) && kind <= static_cast<std::uint8_t>(FrameKind::Bye);
}

std::size_t FrameReader::CheckedLength(const std::uint8_t* header) {
  if (!IsKnownFrameKind(header[0])) {
    m_error = ErrorCode::MalformedFrame;
    return 0;
  }
  const std::uint32_t body = (std::uint32_t{header[1]} << 24) | (std::uint32_t{header[2]} << 16) |
                             (std::uint32_t{header[3]} << 8) | std::uint32_t{header[4]};
  if (body > m_maxBody) {
    m_error = ErrorCode::FrameTooLarge;
    return 0;
  }
  return kFrameHeaderSize + body;
}

std::size_t FrameReader::CompleteFrameLength(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFrameHeaderSize) return 0;
  const std::size_t length = CheckedLength(bytes.data());
  // A bad header's 0 passes this test too, so Feed looks at m_error before taking 0 for an
  // incomplete frame.
  return length <= bytes.size() ? length : 0;
}

std::size_t FrameReader::GatheredFrameLength() { return CheckedLength(m_pending.data()); }

}  // namespace coil::Protocol
