/*
 * Pumps a long generated byte stream from a loopback peer through the socket component, frame by
 * frame, while the receive callback answers each chunk from the main thread. The loop ends when
 * all bytes have arrived, one differs or the deadline passes. Only then is the peer joined, the
 * component disconnected and the outcome compared.
 */
#include <gtest/gtest.h>

#include <thread>

#include "SocketCompFixture.h"
#include "TestStreams.h"

#ifndef COIL_NET_PUMP_STRESS_MESSAGES
#define COIL_NET_PUMP_STRESS_MESSAGES 200000
#endif

namespace coil::test {
namespace {

using Zephcore::Bytes;

constexpr int Messages = COIL_NET_PUMP_STRESS_MESSAGES;
constexpr std::uint32_t Seed = 20240612;
constexpr auto Deadline = 240s;

class SocketCompStress : public SocketCompFixture {};

TEST_F(SocketCompStress, EveryByteArrivesOnceInOrderThroughTheFrameDeliveryWhileTheClientAnswers) {
  const StressStream stream(Seed, Messages);
  const std::uint64_t total = stream.Total();

  LoopbackServer server;
  std::unique_ptr<PeerSocket> peer;
  SocketComp& component = ConnectTo(server, peer);
  // With no consumer, the records of the answers sent below are dropped instead of filling the
  // fixture's log.
  component.OnSendMessage(nullptr);

  // Main thread: every delivered chunk is checked against the stream and
  // answered with the running byte count.
  std::uint64_t received = 0;
  std::size_t records = 0;
  bool mismatch = false;
  bool oversized = false;
  component.OnReceiveMessage([&](const Bytes& chunk) {
    // The count so far is also the offset of the next byte: after a first chunk of 5 bytes, the
    // second is compared from offset 5.
    if (chunk.empty() || !stream.Matches(received, chunk.data(), chunk.size())) mismatch = true;
    if (chunk.size() > static_cast<std::size_t>(Zephly::Tcp::TcpConnection::BufferSize)) oversized = true;
    received += chunk.size();
    ++records;
    component.Send(Acknowledgement(received));
  });

  // The peer checks that the answers only grow and end at the total.
  StressPeer streamPeer(*peer, stream);

  const auto deadline = std::chrono::steady_clock::now() + Deadline;
  std::uint64_t frames = 0;
  while (received < total && !mismatch && std::chrono::steady_clock::now() < deadline) {
    const std::uint64_t before = received;
    Frame();
    ++frames;
    if (received == before) std::this_thread::sleep_for(200us);
  }
  // Joined before the disconnect, so the connection is still open for the last answers.
  streamPeer.Join();
  component.Disconnect();

  EXPECT_FALSE(streamPeer.WriterFailed());
  EXPECT_FALSE(mismatch) << "the delivered stream differs near offset " << received;
  EXPECT_FALSE(oversized);
  EXPECT_EQ(received, total);
  EXPECT_FALSE(streamPeer.BadAcknowledgement());
  EXPECT_EQ(streamPeer.Acknowledged(), total);
  EXPECT_EQ(delivered.outsideFrames, 0);
  RecordProperty("bytes", std::to_string(total));
  RecordProperty("records", std::to_string(records));
  RecordProperty("frames", std::to_string(frames));
}

}  // namespace
}  // namespace coil::test
