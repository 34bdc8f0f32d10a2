/*
 * Implements a byte buffer with one position shared by reads and writes. The position may lie past
 * the end of the bytes but not past kMaxLength: SetPosition and Seek check it, and Write refuses
 * to go further. Reads past the end return nothing, while a write there first extends the buffer
 * up to the position.
 */
#include "script/stdlib/MemoryStream.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace coil::Stdlib {
namespace {

// Both bounds are inclusive, so kMaxLength itself is a valid position and a valid length.
void CheckInRange(std::int64_t value, const char* what) {
  if (value < 0 || static_cast<std::uint64_t>(value) > MemoryStream::kMaxLength) {
    throw std::out_of_range(std::string(what) + ": " + std::to_string(value) + " is outside 0.." +
                            std::to_string(MemoryStream::kMaxLength));
  }
}

}  // namespace

MemoryStream::MemoryStream(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxLength) {
    throw std::length_error("MemoryStream: " + std::to_string(bytes.size()) + " bytes are more than " +
                            std::to_string(kMaxLength));
  }
  m_bytes.assign(bytes.begin(), bytes.end());
}

void MemoryStream::SetPosition(std::int64_t position) {
  CheckInRange(position, "MemoryStream.Position");
  m_position = static_cast<std::size_t>(position);
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  const std::int64_t base = origin == SeekOrigin::Begin     ? 0
                            : origin == SeekOrigin::Current ? Position()
                                                            : Length();
  std::int64_t target = 0;
  // The base is never negative, so just a huge positive offset can overflow. The -1 then makes the
  // range check below throw. Without overflow, offset -3 from the end of 10 bytes gives 7.
  if (__builtin_add_overflow(base, offset, &target)) target = -1;
  CheckInRange(target, "MemoryStream.Seek");
  m_position = static_cast<std::size_t>(target);
  return target;
}

void MemoryStream::SetLength(std::int64_t length) {
  CheckInRange(length, "MemoryStream.SetLength");
  m_bytes.resize(static_cast<std::size_t>(length));
  // A position past the new end is pulled back: at position 8, cutting 10 bytes to 5 leaves the
  // position at 5.
  m_position = std::min(m_position, m_bytes.size());
}

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxLength - std::min(m_position, kMaxLength)) {
    throw std::length_error("MemoryStream.Write: the stream would exceed " + std::to_string(kMaxLength) + " bytes");
  }
  // With 4 bytes held and the position at 6, writing 2 bytes gives end 8, and resize sets bytes 4
  // and 5 to zero. The position moves last, so a write that throws leaves it unchanged.
  const std::size_t end = m_position + bytes.size();
  if (end > m_bytes.size()) m_bytes.resize(end);
  std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position));
  m_position = end;
}

void MemoryStream::WriteByte(int value) {
  if (value < 0 || value > 255) {
    throw std::out_of_range("MemoryStream.WriteByte: " + std::to_string(value) + " is outside 0..255");
  }
  const auto byte = static_cast<std::uint8_t>(value);
  Write(std::span<const std::uint8_t>(&byte, 1));
}

std::vector<std::uint8_t> MemoryStream::Read(std::int64_t count) {
  if (count < 0) throw std::out_of_range("MemoryStream.Read: the count " + std::to_string(count) + " is negative");
  // This must come before the subtraction, which would wrap for a position past the end.
  if (m_position >= m_bytes.size()) return {};
  const std::size_t available = m_bytes.size() - m_position;
  // The count is capped while still 64-bit, so that converting it to size_t cannot cut off high
  // bits.
  const std::size_t taken = std::min(available, static_cast<std::size_t>(std::min<std::int64_t>(count, kMaxLength)));
  const auto begin = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position);
  std::vector<std::uint8_t> out(begin, begin + static_cast<std::ptrdiff_t>(taken));
  m_position += taken;
  return out;
}

int MemoryStream::ReadByte() {
  if (m_position >= m_bytes.size()) return -1;
  // Bytes come back as 0 to 255, so -1 cannot be mistaken for data.
  return m_bytes[m_position++];
}

void MemoryStream::Clear() {
  m_bytes.clear();
  // Without this reset the next write would put zeros in front of its bytes, up to the old
  // position.
  m_position = 0;
}

}  // namespace coil::Stdlib
