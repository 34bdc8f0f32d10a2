/*
 * Sends a generated byte stream from a loopback peer through a bare TcpConnection, with no
 * component or frames in between. The receive callback measures each message and pushes a copy to
 * a locked queue, from which the main thread takes records, compares them with the stream and
 * answers with the running count. The loop ends on completion, a mismatch or the deadline.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "LoopbackServer.h"
#include "TestStreams.h"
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
constexpr std::uint32_t Seed = 20240611;
constexpr auto Deadline = 240s;

// A queue that completion threads fill and the test's main thread drains, as
// the socket component does once per rendered frame.
class LockedQueue {
public:
  void Push(const Bytes& bytes) {
    {
      std::lock_guard lock(m_mutex);
      m_records.push_back(bytes);
    }
    // Notified after the lock is released, so the woken thread need not wait for it.
    m_ready.notify_one();
  }

  // Swaps the whole backlog out under the lock, so the caller works through it without holding up
  // Push. The result is empty when nothing arrives within the wait, which lets the caller look at
  // its deadline again.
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
  const StressStream stream(Seed, Messages);
  const std::uint64_t total = stream.Total();

  LoopbackServer server;
  LockedQueue queue;
  auto connection = Zephly::Tcp::TcpConnection::Create(std::make_shared<PackageExample>());
  // Counted on completion threads and read by the main thread, hence atomic.
  std::atomic<int> oversized{0};
  connection->OnReceiveMessage().Add([&](const Bytes& message) {
    if (message.size() > static_cast<std::size_t>(Zephly::Tcp::TcpConnection::BufferSize)) ++oversized;
    queue.Push(message);
  });
  connection->Connect(server.Address(), server.Port());
  auto peer = server.Accept();

  // The client answers every record with the running count of bytes it has
  // received; the peer checks they only grow.
  StressPeer streamPeer(*peer, stream);

  const auto deadline = std::chrono::steady_clock::now() + Deadline;
  std::uint64_t received = 0;
  std::size_t records = 0;
  bool mismatch = false;
  while (received < total && std::chrono::steady_clock::now() < deadline && !mismatch) {
    for (const Bytes& record : queue.TakeAll(100ms)) {
      if (record.empty() || !stream.Matches(received, record.data(), record.size())) {
        mismatch = true;
        break;
      }
      received += record.size();
      ++records;
      connection->Send(Acknowledgement(received));
    }
  }
  streamPeer.Join();
  connection->Disconnect();
  // The receive callback refers to queue and oversized, so the service is stopped while both still
  // exist.
  Zephly::Tcp::IoService::Stop();

  EXPECT_FALSE(streamPeer.WriterFailed());
  EXPECT_FALSE(mismatch) << "the received stream differs at offset " << received;
  EXPECT_EQ(received, total);
  EXPECT_FALSE(streamPeer.BadAcknowledgement());
  EXPECT_EQ(streamPeer.Acknowledged(), total);
  EXPECT_EQ(oversized.load(), 0);
  EXPECT_GT(records, 0u);
  RecordProperty("bytes", std::to_string(total));
  RecordProperty("records", std::to_string(records));
}

}  // namespace
}  // namespace coil::test
