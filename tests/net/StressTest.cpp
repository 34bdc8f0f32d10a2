#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include "LoopbackServer.h"
#include "net/tcp/IoService.h"
#include "net/tcp/PackageExample.h"
#include "net/tcp/TcpConnection.h"

#ifndef COIL_NET_STRESS_MESSAGES
#define COIL_NET_STRESS_MESSAGES 200000
#endif

namespace coil::test {
namespace {

using Zephcore::Bytes;

constexpr int Messages = COIL_NET_STRESS_MESSAGES;
constexpr std::size_t MaxMessage = 64 * 1024;
constexpr std::uint32_t Seed = 20240611;
constexpr auto Deadline = 240s;

// The stream's byte at offset o is Pattern()[o mod its length], a random table
// whose length is a prime larger than any message, so any lost, repeated or
// reordered chunk shifts the offsets and no longer matches.
const Bytes& Pattern() {
  static const Bytes pattern = [] {
    Bytes bytes(1000003);
    std::mt19937 random(Seed);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
  }();
  return pattern;
}

// Calls visit(patternPart, length) for the pattern's bytes of [offset, offset + size).
template <class Visit>
bool ForStream(std::uint64_t offset, std::size_t size, Visit visit) {
  const Bytes& pattern = Pattern();
  std::size_t at = static_cast<std::size_t>(offset % pattern.size());
  std::size_t done = 0;
  while (done < size) {
    const std::size_t part = std::min(size - done, pattern.size() - at);
    if (!visit(pattern.data() + at, done, part)) return false;
    done += part;
    at = 0;
  }
  return true;
}

void FillStream(std::uint64_t offset, std::uint8_t* out, std::size_t size) {
  ForStream(offset, size, [&](const std::uint8_t* from, std::size_t done, std::size_t part) {
    std::memcpy(out + done, from, part);
    return true;
  });
}

bool MatchesStream(std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
  return ForStream(offset, size, [&](const std::uint8_t* from, std::size_t done, std::size_t part) {
    return std::memcmp(data + done, from, part) == 0;
  });
}

// A queue that completion threads fill and the test's main thread drains, as
// the socket component does once per rendered frame.
class LockedQueue {
public:
  void Push(const Bytes& bytes) {
    {
      std::lock_guard lock(m_mutex);
      m_records.push_back(bytes);
    }
    m_ready.notify_one();
  }

  std::deque<Bytes> TakeAll(std::chrono::milliseconds wait) {
    std::unique_lock lock(m_mutex);
    m_ready.wait_for(lock, wait, [&] { return !m_records.empty(); });
    std::deque<Bytes> taken;
    taken.swap(m_records);
    return taken;
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<Bytes> m_records;
};

TEST(NetStress, EveryByteArrivesOnceAndInOrderWhileTheClientAnswers) {
  std::mt19937 sizes(Seed);
  std::uniform_int_distribution<std::size_t> size(1, MaxMessage);
  std::vector<std::size_t> messageSizes(Messages);
  std::uint64_t total = 0;
  for (auto& s : messageSizes) total += s = size(sizes);

  LoopbackServer server;
  LockedQueue queue;
  auto connection = Zephly::Tcp::TcpConnection::Create(std::make_shared<PackageExample>());
  std::atomic<int> oversized{0};
  connection->OnReceiveMessage().Add([&](const Bytes& message) {
    if (message.size() > static_cast<std::size_t>(Zephly::Tcp::TcpConnection::BufferSize)) ++oversized;
    queue.Push(message);
  });
  connection->Connect(server.Address(), server.Port());
  auto peer = server.Accept();

  std::atomic<bool> writerFailed{false};
  std::thread writer([&] {
    try {
      Bytes message(MaxMessage);
      std::uint64_t offset = 0;
      for (std::size_t s : messageSizes) {
        FillStream(offset, message.data(), s);
        peer->WriteAll(std::span<const std::uint8_t>(message.data(), s));
        offset += s;
      }
    } catch (const std::exception&) {
      writerFailed = true;
    }
  });

  // The client answers every record with the running count of bytes it has
  // received (8 bytes, little-endian); the peer checks they only grow.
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
  std::uint64_t received = 0;
  std::size_t records = 0;
  bool mismatch = false;
  while (received < total && std::chrono::steady_clock::now() < deadline && !mismatch) {
    for (const Bytes& record : queue.TakeAll(100ms)) {
      if (record.empty() || !MatchesStream(received, record.data(), record.size())) {
        mismatch = true;
        break;
      }
      received += record.size();
      ++records;
      Bytes acknowledgement(8);
      for (int i = 0; i < 8; ++i) acknowledgement[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(received >> (8 * i));
      connection->Send(acknowledgement);
    }
  }
  writer.join();
  acknowledgementReader.join();
  connection->Disconnect();
  Zephly::Tcp::IoService::Stop();

  EXPECT_FALSE(writerFailed);
  EXPECT_FALSE(mismatch) << "the received stream differs at offset " << received;
  EXPECT_EQ(received, total);
  EXPECT_FALSE(badAcknowledgement);
  EXPECT_EQ(acknowledged.load(), total);
  EXPECT_EQ(oversized.load(), 0);
  EXPECT_GT(records, 0u);
  RecordProperty("bytes", std::to_string(total));
  RecordProperty("records", std::to_string(records));
}

}  // namespace
}  // namespace coil::test
