/*
 * Checks how messages reach their handlers, binary ones by an integer key and protobuf ones by
 * full type name, and how a typed message is framed for sending. Handlers append text to one
 * shared vector, which the dispatch tests compare with what they sent. The two message classes
 * declare themselves while globals are initialised, but their handlers are registered only once a
 * test calls Init. The registers are static and outlive a test, so the fixture resets them after
 * each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestMessages.pb.h"
#include "net/message/BinaryMsgBase.h"
#include "net/message/BinaryMsgRegister.h"
#include "net/message/BinaryRegistHelper.h"
#include "net/message/BinaryWriter.h"
#include "net/message/ChannelManager.h"
#include "net/message/ProtobufMsgBase.h"
#include "net/message/ProtobufMsgRegister.h"
#include "net/message/ProtobufSerializer.h"
#include "net/tcp/Errors.h"

namespace coil::Zephly::Message {
namespace {

std::vector<std::string> g_seen;

// A message class found by BinaryMsgRegister.Init through its declaration.
class ChatMsg : public BinaryMsgBase {
public:
  // Has to differ from the key 1 that the dispatch test registers after Init, because registering
  // a key twice throws.
  static constexpr int Key = 7;
  void Regist() override {
    // The handler reads Prefix through the captured this, so the message object has to stay alive
    // for as long as the handler is registered.
    BinaryMsgRegister::Regist(Key, [this](BinaryReader& reader) { g_seen.push_back(Prefix + reader.ReadString()); });
  }
  std::string Prefix = "chat:";
};
// The declaration is a side effect of initialising this constant; the dispatch test asserts the
// value before it relies on Init finding the class.
const bool chatDeclared = BinaryRegistHelper::Declare<ChatMsg>();

class PositionMsg : public ProtobufMsgBase {
public:
  void Regist() override {
    ProtobufMsgRegister::Regist<ct::Position>(
        [](const ct::Position& position) { g_seen.push_back("position:" + std::to_string(position.id())); });
  }
};
const bool positionDeclared = ProtobufRegistHelper::Declare<PositionMsg>();

class MessageRegisterTest : public testing::Test {
protected:
  void SetUp() override { g_seen.clear(); }
  // A key left registered by one test would still be taken in the next, where registering it again
  // throws.
  void TearDown() override {
    BinaryMsgRegister::Reset();
    ProtobufMsgRegister::Reset();
    ChannelManager::Reset();
  }
};

TEST_F(MessageRegisterTest, BinaryDispatchReachesTheHandlerWithAReader) {
  ASSERT_TRUE(chatDeclared);
  BinaryMsgRegister::Init();
  BinaryMsgRegister::Regist(1, [](BinaryReader& reader) {
    const std::int32_t a = reader.ReadInt32();
    const double b = reader.ReadDouble();
    const bool c = reader.ReadBoolean();
    // std::to_string prints a double with six decimals, so 0.25 is recorded as 0.250000.
    g_seen.push_back(std::to_string(a) + "/" + std::to_string(b) + "/" + (c ? "true" : "false"));
  });

  MemoryStream stream;
  BinaryWriter writer(stream);
  // The writes follow the order of the handler's reads: a 32-bit integer, a double, then a
  // boolean.
  writer.WriteInt32(-5);
  writer.WriteDouble(0.25);
  writer.WriteBoolean(true);
  BinaryMsgRegister::Dispatch(1, stream.View());

  MemoryStream chat;
  BinaryWriter chatWriter(chat);
  chatWriter.WriteString("hello");
  BinaryMsgRegister::Dispatch(ChatMsg::Key, chat.View());

  EXPECT_EQ(g_seen, (std::vector<std::string>{"-5/0.250000/true", "chat:hello"}));
}

TEST_F(MessageRegisterTest, BinaryRegistryRejectsDuplicatesAndUnknownKeys) {
  BinaryMsgRegister::Regist(3, [](BinaryReader&) {});
  EXPECT_THROW(BinaryMsgRegister::Regist(3, [](BinaryReader&) {}), Zephcore::ArgumentError);
  EXPECT_THROW(BinaryMsgRegister::Dispatch(4, {}), Zephcore::KeyNotFoundError);
  BinaryMsgRegister::Unregist(3);
  // Removing a key that is already gone must pass quietly; the dispatch that follows shows that
  // the key is free.
  BinaryMsgRegister::Unregist(3);
  EXPECT_THROW(BinaryMsgRegister::Dispatch(3, {}), Zephcore::KeyNotFoundError);

  // A handler that reads past the end of its message fails to the dispatcher.
  BinaryMsgRegister::Regist(5, [](BinaryReader& reader) { reader.ReadInt64(); });
  // Three bytes, where ReadInt64 needs eight.
  const Zephcore::Bytes three{1, 2, 3};
  EXPECT_THROW(BinaryMsgRegister::Dispatch(5, three), EndOfStreamError);
}

TEST_F(MessageRegisterTest, ProtobufDispatchDecodesForTheRegisteredType) {
  ASSERT_TRUE(positionDeclared);
  ProtobufMsgRegister::Init();
  ct::Position position;
  position.set_id(41);
  const Zephcore::Bytes bytes = ProtobufSerializer::Serialize(position);

  ProtobufMsgRegister::Dispatch("ct.Position", bytes);
  EXPECT_EQ(g_seen, (std::vector<std::string>{"position:41"}));

  // Init has already registered a handler for this type, so a second one is refused.
  EXPECT_THROW(ProtobufMsgRegister::Regist<ct::Position>([](const ct::Position&) {}), Zephcore::ArgumentError);
  EXPECT_THROW(ProtobufMsgRegister::Dispatch("ct.Sample1", bytes), Zephcore::KeyNotFoundError);
  // The tag 0x0a opens a length-delimited field and 0x09 claims nine bytes, but none follow, so
  // decoding fails.
  const Zephcore::Bytes malformed{0x0a, 0x09};
  EXPECT_THROW(ProtobufMsgRegister::Dispatch("ct.Position", malformed), ProtobufError);

  ProtobufMsgRegister::Unregist<ct::Position>();
  EXPECT_THROW(ProtobufMsgRegister::Dispatch("ct.Position", bytes), Zephcore::KeyNotFoundError);
}

TEST_F(MessageRegisterTest, TypedFrameHoldsNameLengthNameAndBody) {
  ct::Sample1 sample;
  sample.set_text("abc");
  const Zephcore::Bytes frame = ChannelManager::BuildFrame(sample);
  // The first four bytes hold the name length, 10, in little-endian order, and the ten characters
  // of ct.Sample1 follow. The body takes the rest: tag, length 3 and the text. Its own size is not
  // written, so the frame is 4 + 10 + 5 = 19 bytes.
  const Zephcore::Bytes expected{0x0a, 0x00, 0x00, 0x00, 'c', 't', '.', 'S', 'a', 'm',
                                 'p',  'l',  'e',  '1',  0x0a, 0x03, 'a', 'b', 'c'};
  EXPECT_EQ(frame, expected);
}

TEST_F(MessageRegisterTest, ChannelManagerWithoutChannelSendsNothingAndChecksNames) {
  EXPECT_EQ(ChannelManager::CurrentChannel(), nullptr);
  // With no current channel the three forms of Send must return without throwing, since an
  // escaping exception would fail the test.
  ChannelManager::Send(Zephcore::Bytes{1, 2, 3});
  ChannelManager::Send(Zephcore::Bytes{1, 2, 3}, 0, 2);
  ChannelManager::Send(ct::Sample1());
  EXPECT_THROW(ChannelManager::SwitchChannel("lobby"), Zephcore::KeyNotFoundError);
  EXPECT_THROW(ChannelManager::AddConnection("lobby", nullptr), Zephcore::ArgumentNullError);
}

}  // namespace
}  // namespace coil::Zephly::Message
