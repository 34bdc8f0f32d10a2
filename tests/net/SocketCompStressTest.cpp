#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <span>
#include <thread>

#include "SocketCompFixture.h"

#ifndef COIL_NET_PUMP_STRESS_MESSAGES
#define COIL_NET_PUMP_STRESS_MESSAGES 200000
#endif

namespace coil::test {
namespace {

using Zephcore::Bytes;

constexpr int Messages = COIL_NET_PUMP_STRESS_MESSAGES;
constexpr std::size_t MaxMessage = 64 * 1024;
constexpr std::uint32_t Seed = 20240612;
constexpr auto Deadline = 240s;

// The stream's byte at offset o is Pattern()[o mod its length]: a random table
// whose length is a prime larger than any message, so a lost, repeated or
// reordered chunk no longer lines up with it.
const Bytes& Pattern() {
  static const Bytes pattern = [] {
    Bytes bytes(1000003);
    std::mt19937 random(Seed);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
  }();
  return pattern;
}

// Visits the pattern's bytes of [offset, offset + size) in contiguous parts.
template <class Visit>
bool ForStream(std::uint64_t offset, std::size_t size, Visit visit) {
  const Bytes& pattern = Pattern();
  std::size_t at = static_cast<std::size_t>(offset % pattern.size());
  for (std::size_t done = 0; done < size;) {
    const std::size_t part = std::min(size - done, pattern.size() - at);
    if (!visit(pattern.data() + at, done, part)) return false;
    done += part;
    at = 0;
  }
  return true;
}

Bytes Acknowledgement(std::uint64_t received) {
  Bytes bytes(8);
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(received >> (8 * i));
  return bytes;
}

class SocketCompStress : public SocketCompFixture {};

TEST_F(SocketCompStress, EveryByteArrivesOnceInOrderThroughTheFrameDeliveryWhileTheClientAnswers) {
  std::mt19937 sizes(Seed);
  std::uniform_int_distribution<std::size_t> size(1, MaxMessage);
  std::vector<std::size_t> messageSizes(Messages);
  std::uint64_t total = 0;
  for (auto& s : messageSizes) total += s = size(sizes);

  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  component.OnSendMessage(nullptr);

  // Main thread: every delivered chunk is checked against the stream and
  // answered with the running byte count.
  std::uint64_t received = 0;
  std::size_t records = 0;
  bool mismatch = false;
  bool oversized = false;
  component.OnReceiveMessage([&](const Bytes& chunk) {
    const bool matches = !chunk.empty() && ForStream(received, chunk.size(), [&](const std::uint8_t* expected,
                                                                                 std::size_t done, std::size_t part) {
      return std::memcmp(chunk.data() + done, expected, part) == 0;
    });
    if (!matches) mismatch = true;
    if (chunk.size() > static_cast<std::size_t>(Zephly::Tcp::TcpConnection::BufferSize)) oversized = true;
    received += chunk.size();
    ++records;
    component.Send(Acknowledgement(received));
  });

  std::atomic<bool> writerFailed{false};
  std::thread writer([&] {
    try {
      Bytes message(MaxMessage);
      std::uint64_t offset = 0;
      for (std::size_t s : messageSizes) {
        ForStream(offset, s, [&](const std::uint8_t* from, std::size_t done, std::size_t part) {
          std::memcpy(message.data() + done, from, part);
          return true;
        });
        peer->WriteAll(std::span<const std::uint8_t>(message.data(), s));
        offset += s;
      }
    } catch (const std::exception&) {
      writerFailed = true;
    }
  });

  // The peer checks that the answers only grow and end at the total.
  std::atomic<std::uint64_t> acknowledged{0};
  std::atomic<bool> badAcknowledgement{false};
  std::thread acknowledgementReader([&] {
    try {
      std::uint64_t last = 0;
      while (last < total) {
        const Bytes unit = peer->ReadExactly(8, 60s);
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i) value = value << 8 | unit[static_cast<std::size_t>(i)];
        if (value <= last || value > total) badAcknowledgement = true;
        last = value;
        acknowledged = last;
      }
    } catch (const std::exception&) {
      badAcknowledgement = true;
    }
  });

  const auto deadline = std::chrono::steady_clock::now() + Deadline;
  std::uint64_t frames = 0;
  while (received < total && !mismatch && std::chrono::steady_clock::now() < deadline) {
    const std::uint64_t before = received;
    Frame();
    ++frames;
    if (received == before) std::this_thread::sleep_for(200us);
  }
  writer.join();
  acknowledgementReader.join();
  component.Disconnect();

  EXPECT_FALSE(writerFailed);
  EXPECT_FALSE(mismatch) << "the delivered stream differs near offset " << received;
  EXPECT_FALSE(oversized);
  EXPECT_EQ(received, total);
  EXPECT_FALSE(badAcknowledgement);
  EXPECT_EQ(acknowledged.load(), total);
  EXPECT_EQ(delivered.outsideFrames, 0);
  RecordProperty("bytes", std::to_string(total));
  RecordProperty("records", std::to_string(records));
  RecordProperty("frames", std::to_string(frames));
}

}  // namespace
}  // namespace coil::test
