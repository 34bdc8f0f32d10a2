/*
 * Copies bytes between callers' spans and one vector, at a position that both operations advance.
 */
#include "net/message/MemoryStream.h"

#include <algorithm>
#include <string>

namespace coil::Zephly::Message {

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
  // Grows but never shrinks, so bytes behind an overwrite survive. A position past the end leaves
  // a zero-filled gap: writing 2 bytes at 6 into 4 bytes gives length 8, with bytes 4 and 5 zero.
  if (m_position + bytes.size() > m_data.size()) m_data.resize(m_position + bytes.size());
  std::copy(bytes.begin(), bytes.end(), m_data.begin() + static_cast<std::ptrdiff_t>(m_position));
  m_position += bytes.size();
}

void MemoryStream::Read(std::span<std::uint8_t> out) {
  // The first test keeps the subtraction from wrapping. A failed read copies nothing and leaves
  // the position unchanged.
  if (m_position > m_data.size() || out.size() > m_data.size() - m_position) {
    throw EndOfStreamError("Unable to read beyond the end of the stream: " + std::to_string(out.size()) +
                           " bytes wanted at position " + std::to_string(m_position) + " of " +
                           std::to_string(m_data.size()));
  }
  std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(m_position), out.size(), out.begin());
  m_position += out.size();
}

}  // namespace coil::Zephly::Message
