#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace coil::Stdlib {

// A growable byte buffer read and written at a position, like a file.
class MemoryStream {
public:
  enum class SeekOrigin { Begin, Current, End };

  // Most bytes a stream holds; writes past it throw std::length_error.
  static constexpr std::size_t kMaxLength = 64 * 1024 * 1024;

  MemoryStream() = default;
  // A stream holding a copy of `bytes`, positioned at its start.
  explicit MemoryStream(std::span<const std::uint8_t> bytes);

  std::int64_t Length() const { return static_cast<std::int64_t>(m_bytes.size()); }
  std::int64_t Position() const { return static_cast<std::int64_t>(m_position); }
  // Any position from 0 up, past the end too: a later write fills the gap with zeros.
  void SetPosition(std::int64_t position);
  // The new position; throws std::out_of_range before the start or past kMaxLength.
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
  // Cuts or zero-extends; the position stays, clamped to the new length.
  void SetLength(std::int64_t length);

  // Writes at the position and moves past what it wrote.
  void Write(std::span<const std::uint8_t> bytes);
  void WriteByte(int value);
  // Up to `count` bytes from the position; fewer at the end, none past it.
  std::vector<std::uint8_t> Read(std::int64_t count);
  // The next byte, or -1 at the end.
  int ReadByte();

  // Every byte, whatever the position.
  const std::vector<std::uint8_t>& ToArray() const { return m_bytes; }
  void Clear();

private:
  std::vector<std::uint8_t> m_bytes;
  std::size_t m_position = 0;
};

}  // namespace coil::Stdlib
