/*
 * Encodes numbers and strings at the stream's position, lowest byte first whatever the host's byte
 * order.
 */
#include "net/message/BinaryWriter.h"

#include <array>
#include <bit>

namespace coil::Zephly::Message {

// width must not exceed 8. The value 0x1234 with width 2 becomes 34 12.
void BinaryWriter::WriteLittleEndian(std::uint64_t value, int width) {
  std::array<std::uint8_t, 8> bytes{};
  for (int i = 0; i < width; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  m_stream->Write(std::span<const std::uint8_t>(bytes.data(), static_cast<std::size_t>(width)));
}

void BinaryWriter::WriteSingle(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }

void BinaryWriter::WriteDouble(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

// The prefix counts bytes, not characters, and sets the high bit while more groups follow: 300
// becomes AC 02. The do-while makes an empty string write a single 0 byte.
void BinaryWriter::WriteString(std::string_view value) {
  std::uint64_t length = value.size();
  do {
    std::uint8_t part = static_cast<std::uint8_t>(length & 0x7f);
    length >>= 7;
    if (length) part |= 0x80;
    WriteByte(part);
  } while (length);
  m_stream->Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
}

}  // namespace coil::Zephly::Message
