#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/protocol/ProtocolMessage.h"

namespace coil::Protocol {

// The kinds of frame on the wire; docs/protocol.md gives their bodies.
enum class FrameKind : std::uint8_t {
  Hello = 1,
  Welcome = 2,
  Heartbeat = 3,
  JsonMessage = 4,
  BinaryMessage = 5,
  Bye = 6,
};

// A frame is one kind byte, the body's length as 4 bytes big-endian, then the body.
inline constexpr std::size_t kFrameHeaderSize = 5;
// The largest frame body a client accepts unless told otherwise.
inline constexpr std::size_t kDefaultMaxFrameBody = 1 << 20;

bool IsKnownFrameKind(std::uint8_t kind);

// Cuts a byte stream into frames. Bytes arrive in chunks of any size; a
// frame whole inside one chunk is handed on where it lies, only a frame
// split across chunks is gathered in a buffer, which never holds more than
// one frame. A header that names an unknown kind or a body past the cap
// fails the stream before its body is read; a failed reader takes nothing more.
class FrameReader {
public:
  explicit FrameReader(std::size_t maxBody = kDefaultMaxFrameBody) : m_maxBody(maxBody) {}

  // Calls onFrame(kind, body) for every frame the bytes complete, in order;
  // onFrame returns false to stop the stream (the reader then counts as
  // failed with MalformedFrame). Returns 0, or the error code that ended the
  // stream (ErrorCode::FrameTooLarge, ErrorCode::MalformedFrame).
  template <class OnFrame>
  int Feed(std::span<const std::uint8_t> bytes, OnFrame&& onFrame) {
    while (m_error == 0 && !bytes.empty()) {
      if (m_pending.empty()) {
        // Whole frames straight from the chunk.
        const std::size_t length = CompleteFrameLength(bytes);
        if (m_error != 0) break;
        if (length == 0) {
          m_pending.assign(bytes.begin(), bytes.end());
          break;
        }
        Hand(bytes.first(length), onFrame);
        bytes = bytes.subspan(length);
        continue;
      }
      // Complete the gathered frame: its header first, then its body.
      const std::size_t want = m_pending.size() < kFrameHeaderSize ? kFrameHeaderSize : GatheredFrameLength();
      if (m_error != 0) break;
      const std::size_t take = std::min(want - m_pending.size(), bytes.size());
      m_pending.insert(m_pending.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
      bytes = bytes.subspan(take);
      if (m_pending.size() < kFrameHeaderSize) break;
      const std::size_t length = GatheredFrameLength();
      if (m_error != 0) break;
      if (m_pending.size() == length) {
        Hand(std::span<const std::uint8_t>(m_pending), onFrame);
        m_pending.clear();
      }
    }
    return m_error;
  }

  int Error() const { return m_error; }
  std::size_t MaxBody() const { return m_maxBody; }
  // Bytes of an incomplete frame held back.
  std::size_t PendingBytes() const { return m_pending.size(); }

private:
  template <class OnFrame>
  void Hand(std::span<const std::uint8_t> frame, OnFrame& onFrame) {
    if (!onFrame(static_cast<FrameKind>(frame[0]), frame.subspan(kFrameHeaderSize))) m_error = ErrorCode::MalformedFrame;
  }
  // The whole length of the frame at the start of bytes when they hold all
  // of it, else 0; sets m_error for a bad header.
  std::size_t CompleteFrameLength(std::span<const std::uint8_t> bytes);
  std::size_t GatheredFrameLength();
  // Header checks; the frame's whole length, or 0 with m_error set.
  std::size_t CheckedLength(const std::uint8_t* header);

  std::size_t m_maxBody;
  std::vector<std::uint8_t> m_pending;
  int m_error = 0;
};

}  // namespace coil::Protocol
