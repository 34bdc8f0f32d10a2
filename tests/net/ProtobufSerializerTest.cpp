/*
 * Checks that messages survive serialising and parsing, both with the type known at compile time
 * and with only a descriptor, and that bad input throws. The same malformed bytes go through both
 * ways of parsing, so their failures have to match.
 */
#include <gtest/gtest.h>

#include "TestMessages.pb.h"
#include "net/message/ProtobufSerializer.h"
#include "net/tcp/Errors.h"

namespace coil::Zephly::Message {
namespace {

ct::Position SamplePosition() {
  ct::Position position;
  position.set_id(77);
  position.set_x(-1234567890123);
  position.set_y(2.5);
  position.add_tags(1);
  position.add_tags(300);
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  position.set_payload(std::string("\0\1\2", 3));
  position.mutable_label()->set_text("head");
  return position;
}

TEST(ProtobufSerializer, RoundTripsTypedAndByDescriptor) {
  const ct::Position original = SamplePosition();
  const Zephcore::Bytes bytes = ProtobufSerializer::Serialize(original);
  EXPECT_EQ(bytes.size(), original.ByteSizeLong());

  const ct::Position typed = ProtobufSerializer::Deserialize<ct::Position>(bytes);
  // Generated messages have no equality operator, so their encoded forms are compared.
  EXPECT_EQ(typed.SerializeAsString(), original.SerializeAsString());
  EXPECT_EQ(typed.label().text(), "head");

  // Only the descriptor names the type here, so the result comes back as a general message and is
  // checked through reflection.
  auto untyped = ProtobufSerializer::Deserialize(ct::Position::descriptor(), bytes);
  ASSERT_NE(untyped, nullptr);
  EXPECT_EQ(untyped->GetDescriptor(), ct::Position::descriptor());
  EXPECT_EQ(untyped->SerializeAsString(), original.SerializeAsString());
}

TEST(ProtobufSerializer, EncodesAsTheWireFormatDefines) {
  ct::Sample1 sample;
  sample.set_text("abc");
  EXPECT_EQ(ProtobufSerializer::Serialize(sample), (Zephcore::Bytes{0x0a, 0x03, 'a', 'b', 'c'}));
  // Fields that were not set are not written, so an empty message takes no bytes.
  EXPECT_TRUE(ProtobufSerializer::Serialize(ct::Sample1()).empty());
}

TEST(ProtobufSerializer, MalformedInputFails) {
  // A length-delimited field that claims more bytes than follow.
  const Zephcore::Bytes truncated{0x0a, 0x05, 'a'};
  EXPECT_THROW(ProtobufSerializer::Deserialize<ct::Sample1>(truncated), ProtobufError);
  EXPECT_THROW(ProtobufSerializer::Deserialize(ct::Sample1::descriptor(), truncated), ProtobufError);
  // A missing descriptor is reported as a bad argument, not as a parse failure.
  EXPECT_THROW(ProtobufSerializer::Deserialize(nullptr, truncated), Zephcore::ArgumentNullError);
}

}  // namespace
}  // namespace coil::Zephly::Message
