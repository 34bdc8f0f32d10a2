#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "net/tcp/Bytes.h"

namespace coil::Zephly::Message {

// Reading past the end of a stream.
class EndOfStreamError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A growable in-memory byte stream with one position for reading and writing.
class MemoryStream {
public:
  MemoryStream() = default;
  explicit MemoryStream(std::span<const std::uint8_t> bytes) : m_data(bytes.begin(), bytes.end()) {}

  std::size_t Length() const { return m_data.size(); }
  std::size_t Position() const { return m_position; }
  void SetPosition(std::size_t position) { m_position = position; }

  // Overwrites at the position and extends the stream as needed.
  void Write(std::span<const std::uint8_t> bytes);
  // Copies exactly out.size() bytes from the position; fails with EndOfStreamError otherwise.
  void Read(std::span<std::uint8_t> out);

  // The bytes written so far, never the spare capacity behind them.
  Zephcore::Bytes ToArray() const { return m_data; }
  std::span<const std::uint8_t> View() const { return m_data; }

  void Clear() {
    m_data.clear();
    m_position = 0;
  }

private:
  Zephcore::Bytes m_data;
  std::size_t m_position = 0;
};

}  // namespace coil::Zephly::Message
