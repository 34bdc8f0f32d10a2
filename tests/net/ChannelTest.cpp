/*
 * Sends messages through the static channel manager and checks the bytes that reach a loopback
 * peer. A test connects, registers the connection under a name and switches to it; later sends
 * then need no connection argument. Protobuf messages, raw byte ranges and a flushed binary
 * message take this route.
 */
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "TestMessages.pb.h"
#include "net/message/BinaryMsgBase.h"
#include "net/message/ChannelManager.h"

namespace coil::test {
namespace {

using Zephcore::Bytes;
using Zephly::Message::ChannelManager;

class ChannelTest : public ConnectionFixture {
protected:
  // The manager is static, so it is reset here to keep this test's channel out of the next one.
  void TearDown() override {
    ChannelManager::Reset();
    ConnectionFixture::TearDown();
  }
};

class ScoreMsg : public Zephly::Message::BinaryMsgBase {
public:
  void Regist() override {}
};

TEST_F(ChannelTest, SendsThroughTheCurrentChannel) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  ChannelManager::AddConnection("game", connection);
  ChannelManager::SwitchChannel("game");

  ct::Sample1 sample;
  sample.set_text("abc");
  ChannelManager::Send(sample);
  // 19 bytes are 4 for the little-endian name length, 10 for the name and 5 for the protobuf
  // field: tag, length and "abc".
  const Bytes frame = peer->ReadExactly(19);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{0x0a, 0x00, 0x00, 0x00}));
  EXPECT_EQ(std::string(frame.begin() + 4, frame.begin() + 14), "ct.Sample1");

  ChannelManager::Send(Bytes{1, 2, 3, 4, 5}, 1, 3);
  EXPECT_EQ(peer->ReadExactly(3), (Bytes{2, 3, 4}));
  EXPECT_EQ(EventLog::Count(log.Entries(), "OnSendMessage"), 1u) << "the raw send skips the package";

  // Removing the connection leaves it the current channel.
  ChannelManager::RemoveConnection("game");
  ChannelManager::Send(Bytes{9});
  EXPECT_EQ(peer->ReadExactly(1), Bytes{9});
}

TEST_F(ChannelTest, BinaryMessageFlushSendsOnlyWhatWasWrittenAndStartsOver) {
  LoopbackServer server;
  auto peer = ConnectTo(server);
  ChannelManager::AddConnection("game", connection);
  ChannelManager::SwitchChannel("game");

  ScoreMsg message;
  message.Writer.WriteInt32(0x01020304);
  message.Writer.WriteString("ok");
  message.Flush();
  // Four little-endian integer bytes, then the string's length 2 and its two characters.
  EXPECT_EQ(peer->ReadExactly(7), (Bytes{0x04, 0x03, 0x02, 0x01, 0x02, 'o', 'k'}));

  message.Writer.WriteByte(0xff);
  message.Flush();
  EXPECT_EQ(peer->ReadExactly(1), Bytes{0xff});
  // The peer can have the bytes before the event is logged, so wait for 7 + 1 = 8.
  ASSERT_TRUE(log.WaitForTotal("OnSendBytes", 8));
  EXPECT_EQ(log.Total("OnSendMessage"), 8u);
}

}  // namespace
}  // namespace coil::test
