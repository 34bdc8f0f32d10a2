#pragma once

#include <cstdint>
#include <string>

#include "net/message/MemoryStream.h"

namespace coil::Zephly::Message {

// Reads what BinaryWriter wrote. Reading past the end fails with EndOfStreamError.
class BinaryReader {
public:
  explicit BinaryReader(MemoryStream& stream) : m_stream(&stream) {}

  bool ReadBoolean() { return ReadByte() != 0; }
  std::uint8_t ReadByte();
  std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadLittleEndian(2)); }
  std::uint16_t ReadUInt16() { return static_cast<std::uint16_t>(ReadLittleEndian(2)); }
  std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadLittleEndian(4)); }
  std::uint32_t ReadUInt32() { return static_cast<std::uint32_t>(ReadLittleEndian(4)); }
  std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadLittleEndian(8)); }
  std::uint64_t ReadUInt64() { return ReadLittleEndian(8); }
  float ReadSingle();
  double ReadDouble();
  std::string ReadString();
  // Up to count bytes: fewer when the stream ends first.
  Zephcore::Bytes ReadBytes(std::size_t count);

  MemoryStream& BaseStream() { return *m_stream; }

private:
  std::uint64_t ReadLittleEndian(int width);

  MemoryStream* m_stream;
};

}  // namespace coil::Zephly::Message
