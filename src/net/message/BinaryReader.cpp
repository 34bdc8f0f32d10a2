/*
 * Decodes numbers, length-prefixed strings and raw bytes from the current position of a borrowed
 * MemoryStream. Multi-byte numbers are assembled by ReadLittleEndian, and the stream's bounds
 * check is what rejects a short read.
 */
#include "net/message/BinaryReader.h"

#include <algorithm>
#include <array>
#include <bit>

namespace coil::Zephly::Message {

std::uint8_t BinaryReader::ReadByte() {
  std::uint8_t value = 0;
  m_stream->Read(std::span<std::uint8_t>(&value, 1));
  return value;
}

// width must not exceed 8, the size of the scratch array. Folding from the last byte down leaves
// the first byte lowest: 34 12 gives 0x12, then 0x1234.
std::uint64_t BinaryReader::ReadLittleEndian(int width) {
  std::array<std::uint8_t, 8> bytes{};
  m_stream->Read(std::span<std::uint8_t>(bytes.data(), static_cast<std::size_t>(width)));
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[static_cast<std::size_t>(i)];
  return value;
}

float BinaryReader::ReadSingle() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4))); }

double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8)); }

std::string BinaryReader::ReadString() {
  std::uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    // Allows five 7-bit groups, at shifts 0 to 28. For example AC 02 gives 0x2C + (2 << 7) = 300.
    if (shift > 28) throw EndOfStreamError("BinaryReader.ReadString: malformed length prefix");
    const std::uint8_t part = ReadByte();
    length |= static_cast<std::uint64_t>(part & 0x7f) << shift;
    if (!(part & 0x80)) break;
  }
  // Checked before the allocation, so a huge prefix fails without claiming memory. The min keeps
  // the subtraction from wrapping when the position lies past the end.
  if (length > m_stream->Length() - std::min(m_stream->Position(), m_stream->Length())) {
    throw EndOfStreamError("BinaryReader.ReadString: the string runs past the end of the stream");
  }
  std::string value(static_cast<std::size_t>(length), '\0');
  m_stream->Read(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(value.data()), value.size()));
  return value;
}

Zephcore::Bytes BinaryReader::ReadBytes(std::size_t count) {
  const std::size_t length = m_stream->Length();
  const std::size_t remaining = length - std::min(m_stream->Position(), length);
  Zephcore::Bytes bytes(std::min(count, remaining));
  m_stream->Read(bytes);
  return bytes;
}

}  // namespace coil::Zephly::Message
