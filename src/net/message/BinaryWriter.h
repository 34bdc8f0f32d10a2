/*
 * Turns typed values into bytes at the position of a borrowed stream. Integers funnel through
 * WriteLittleEndian, which takes the width explicitly, so the reader must ask for the same types
 * in the same order; no type tags are written.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "net/message/MemoryStream.h"

namespace coil::Zephly::Message {

// Writes little-endian values into a stream. Strings are UTF-8 with a 7-bit
// encoded length in front, which BinaryReader reads back.
class BinaryWriter {
public:
  explicit BinaryWriter(MemoryStream& stream) : m_stream(&stream) {}

  void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
  void WriteByte(std::uint8_t value) { m_stream->Write(std::span<const std::uint8_t>(&value, 1)); }
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE, written as FE FF.
  void WriteInt16(std::int16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value), 2); }
  void WriteUInt16(std::uint16_t value) { WriteLittleEndian(value, 2); }
  void WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
  void WriteUInt32(std::uint32_t value) { WriteLittleEndian(value, 4); }
  void WriteInt64(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
  void WriteUInt64(std::uint64_t value) { WriteLittleEndian(value, 8); }
  void WriteSingle(float value);
  void WriteDouble(double value);
  void WriteString(std::string_view value);
  // Adds no length, so the reading side must learn the count some other way.
  void WriteBytes(std::span<const std::uint8_t> bytes) { m_stream->Write(bytes); }

  MemoryStream& BaseStream() { return *m_stream; }

private:
  void WriteLittleEndian(std::uint64_t value, int width);

  // Not owned: the stream must outlive the writer.
  MemoryStream* m_stream;
};

}  // namespace coil::Zephly::Message
