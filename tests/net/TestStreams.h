#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "net/tcp/Bytes.h"

namespace coil::test {

// size bytes that repeat only every 251, shifted by seed.
inline Zephcore::Bytes Pattern(std::size_t size, int seed = 0) {
  Zephcore::Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + seed) % 251);
  return bytes;
}

// The client's answer in the stress tests: the running count of bytes it has
// received, 8 bytes little-endian.
inline Zephcore::Bytes Acknowledgement(std::uint64_t received) {
  Zephcore::Bytes bytes(8);
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(received >> (8 * i));
  return bytes;
}

// The stress tests' stream: messages of 1 to MaxMessage bytes, their sizes
// drawn from the seed. The stream's byte at offset o is the o mod n-th byte of
// a random table (from the same seed) whose length n is a prime larger than
// any message, so a lost, repeated or reordered chunk no longer lines up.
class StressStream {
public:
  static constexpr std::size_t MaxMessage = 64 * 1024;

  StressStream(std::uint32_t seed, int messages) : m_pattern(1000003), m_sizes(static_cast<std::size_t>(messages)) {
    std::mt19937 random(seed);
    for (auto& b : m_pattern) b = static_cast<std::uint8_t>(random());
    std::mt19937 sizes(seed);
    std::uniform_int_distribution<std::size_t> size(1, MaxMessage);
    for (auto& s : m_sizes) m_total += s = size(sizes);
  }

  const std::vector<std::size_t>& MessageSizes() const { return m_sizes; }
  std::uint64_t Total() const { return m_total; }

  // Copies the stream's bytes [offset, offset + size) to out.
  void Fill(std::uint64_t offset, std::uint8_t* out, std::size_t size) const {
    ForStream(offset, size, [&](const std::uint8_t* from, std::size_t done, std::size_t part) {
      std::memcpy(out + done, from, part);
      return true;
    });
  }

  // True when data holds the stream's bytes [offset, offset + size).
  bool Matches(std::uint64_t offset, const std::uint8_t* data, std::size_t size) const {
    return ForStream(offset, size, [&](const std::uint8_t* from, std::size_t done, std::size_t part) {
      return std::memcmp(data + done, from, part) == 0;
    });
  }

private:
  // Visits the table's bytes of [offset, offset + size) in contiguous parts,
  // visit(part, done, length), until one visit answers false.
  template <class Visit>
  bool ForStream(std::uint64_t offset, std::size_t size, Visit visit) const {
    std::size_t at = static_cast<std::size_t>(offset % m_pattern.size());
    for (std::size_t done = 0; done < size;) {
      const std::size_t part = std::min(size - done, m_pattern.size() - at);
      if (!visit(m_pattern.data() + at, done, part)) return false;
      done += part;
      at = 0;
    }
    return true;
  }

  Zephcore::Bytes m_pattern;
  std::vector<std::size_t> m_sizes;
  std::uint64_t m_total = 0;
};

// The server's end of a stress test, on two threads: one writes the whole
// stream to the peer socket, message by message; the other reads the client's
// acknowledgements until they reach the total, checking that they only grow
// and never exceed it. Joined by Join or the destructor.
class StressPeer {
public:
  StressPeer(PeerSocket& peer, const StressStream& stream)
      : m_writer([&peer, &stream, this] { Write(peer, stream); }),
        m_reader([&peer, total = stream.Total(), this] { ReadAcknowledgements(peer, total); }) {}
  ~StressPeer() { Join(); }
  StressPeer(const StressPeer&) = delete;
  StressPeer& operator=(const StressPeer&) = delete;

  void Join() {
    if (m_writer.joinable()) m_writer.join();
    if (m_reader.joinable()) m_reader.join();
  }

  bool WriterFailed() const { return m_writerFailed; }
  bool BadAcknowledgement() const { return m_badAcknowledgement; }
  std::uint64_t Acknowledged() const { return m_acknowledged; }

private:
  void Write(PeerSocket& peer, const StressStream& stream) {
    try {
      Zephcore::Bytes message(StressStream::MaxMessage);
      std::uint64_t offset = 0;
      for (std::size_t s : stream.MessageSizes()) {
        stream.Fill(offset, message.data(), s);
        peer.WriteAll(std::span<const std::uint8_t>(message.data(), s));
        offset += s;
      }
    } catch (const std::exception&) {
      m_writerFailed = true;
    }
  }

  void ReadAcknowledgements(PeerSocket& peer, std::uint64_t total) {
    try {
      std::uint64_t last = 0;
      while (last < total) {
        const Zephcore::Bytes unit = peer.ReadExactly(8, 60s);
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i) value = value << 8 | unit[static_cast<std::size_t>(i)];
        if (value <= last || value > total) m_badAcknowledgement = true;
        last = value;
        m_acknowledged = last;
      }
    } catch (const std::exception&) {
      m_badAcknowledgement = true;
    }
  }

  // Declared before the threads, which use them from their first instruction.
  std::atomic<bool> m_writerFailed{false};
  std::atomic<bool> m_badAcknowledgement{false};
  std::atomic<std::uint64_t> m_acknowledged{0};
  std::thread m_writer;
  std::thread m_reader;
};

}  // namespace coil::test
