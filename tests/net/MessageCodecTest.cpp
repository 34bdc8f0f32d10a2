/*
 * Pins the wire format of MessageCodec byte by byte and checks how FrameReader cuts a stream into
 * frames. Codec tests compare encoded frames with literal bytes, or send them through DecodeFrame,
 * which drops the header because DecodeMessage takes the kind and the body apart. Refusals have
 * two shapes: encoding throws ArgumentError, while decoding returns an empty optional and fills an
 * error text. The reader tests mostly go through ReadInPieces, which feeds one reader the same
 * stream in chunks of a chosen size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "net/protocol/FrameReader.h"
#include "net/protocol/MessageCodec.h"
#include "net/tcp/Errors.h"

namespace coil::test {
namespace {

using Protocol::EncodingMode;
using Protocol::FrameKind;
using Protocol::MessageCodec;
using Protocol::MessageType;
using Protocol::ProtocolMessage;
using Zephcore::Bytes;

// Joins the parts in order into one new buffer, so a test can set a shared head beside the few
// bytes that differ.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Goes by iterators, so no terminator is added and an embedded zero would be kept.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Decodes a whole frame as the client would.
std::optional<ProtocolMessage> DecodeFrame(const Bytes& frame, std::string& error) {
  // The first byte is the kind. The length field is skipped without a check, so the frame must be
  // at least a header long.
  return MessageCodec::DecodeMessage(static_cast<FrameKind>(frame[0]),
                                     std::span(frame).subspan(Protocol::kFrameHeaderSize), error);
}

// The length field is big-endian and leaves out the five header bytes: 5 for type and id, 4 for
// the route, 2 for the object, 4 for "n" and 6 for "s" make 21, or 0x15.
TEST(MessageCodecTest, BinaryFrameHasTheDocumentedLayout) {
  const ProtocolMessage message{MessageType::Request, 7, "a.b", R"({"n":-2,"s":"hi"})"};
  const Bytes expected = {
      0x05, 0x00, 0x00, 0x00, 0x15,        // binary message, body of 21 bytes
      0x00, 0x00, 0x00, 0x00, 0x07,        // request, id 7
      0x03, 'a',  '.',  'b',               // route
      0x08, 0x02,                          // object of two members
      0x01, 'n',  0x03, 0x03,              // "n": int, zigzag(-2) = 3
      0x01, 's',  0x06, 0x02, 'h',  'i',   // "s": string of 2 bytes
  };
  EXPECT_EQ(MessageCodec::EncodeMessage(EncodingMode::Binary, message), expected);
}

TEST(MessageCodecTest, JsonFrameHasTheDocumentedLayout) {
  const ProtocolMessage message{MessageType::Push, 0, "chat", R"({"t":"x"})"};
  const std::string body = R"({"type":3,"id":0,"route":"chat","data":{"t":"x"}})";
  // The body is 49 bytes, so it fits the last length byte and the upper three stay zero. A body of
  // 256 bytes or more would be cut by the cast.
  const Bytes expected = Concat({{0x04, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(body.size())}, Text(body)});
  EXPECT_EQ(MessageCodec::EncodeMessage(EncodingMode::Json, message), expected);
}

TEST(MessageCodecTest, HandshakeFramesHaveTheDocumentedLayout) {
  EXPECT_EQ(MessageCodec::EncodeHello(EncodingMode::Binary), (Bytes{0x01, 0, 0, 0, 2, 1, 1}));
  // 1500 is 0x05DC, sent big-endian in four bytes after a leading 1. The body length is therefore
  // 5.
  EXPECT_EQ(MessageCodec::EncodeWelcome(1500), (Bytes{0x02, 0, 0, 0, 5, 1, 0, 0, 0x05, 0xDC}));
  EXPECT_EQ(MessageCodec::EncodeHeartbeat(), (Bytes{0x03, 0, 0, 0, 0}));
  EXPECT_EQ(MessageCodec::EncodeBye("full"), (Bytes{0x06, 0, 0, 0, 4, 'f', 'u', 'l', 'l'}));
}

// Data that both encodings must carry unchanged, written as compact JSON.
const char* const kRoundTripData[] = {
    "{}",
    R"({"a":null,"b":true,"c":false})",
    R"({"small":0,"neg":-1,"min":-9223372036854775808,"max":9223372036854775807})",
    R"({"big":18446744073709551615})",
    R"({"pi":3.25,"half":-0.5})",
    "{\"s\":\"\",\"u\":\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\",\"ctl\":\"a\\u0000b\\n\"}",
    R"({"list":[1,[2,[3,{}]],"x",[]],"obj":{"k":{"k":{}}}})",
};

TEST(MessageCodecTest, DataSurvivesBothEncodings) {
  for (const EncodingMode mode : {EncodingMode::Json, EncodingMode::Binary}) {
    for (const char* data : kRoundTripData) {
      // The id is above 2147483647, so it would come back changed if either encoding treated it as
      // signed. The data is compared as text, so member order and number spelling must survive
      // too.
      const ProtocolMessage sent{MessageType::Response, 4000000000u, "r", data};
      std::string error;
      const auto received = DecodeFrame(MessageCodec::EncodeMessage(mode, sent), error);
      ASSERT_TRUE(received) << data << ": " << error;
      EXPECT_EQ(*received, sent) << "mode " << static_cast<int>(mode);
    }
  }
}

// The empty string is accepted as data although it is not JSON. The receiver sees "{}", so this is
// a case where the decoded message differs from the one sent.
TEST(MessageCodecTest, EmptyDataTextIsAnEmptyObject) {
  std::string error;
  const auto received =
      DecodeFrame(MessageCodec::EncodeMessage(EncodingMode::Binary, {MessageType::Notify, 0, "n", ""}), error);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->data, "{}");
}

// Nested(2) is "[[]]" and Nested(0) is empty. The count must not be negative, as it becomes an
// unsigned length.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(MessageCodecTest, EncodingRefusesWhatCannotBeSent) {
  // In order: data that is an array, data left open, text after the object, a route of 256 bytes
  // where one length byte holds at most 255, a route that is not UTF-8, a string cut inside a
  // UTF-8 sequence, and one level too many. Both modes must refuse them, so JSON keeps the route
  // limit although its layout has no length byte for it.
  const std::vector<ProtocolMessage> refused = {
      {MessageType::Request, 1, "r", "[1]"},
      {MessageType::Request, 1, "r", "{"},
      {MessageType::Request, 1, "r", "{} {}"},
      {MessageType::Request, 1, std::string(256, 'r'), "{}"},
      {MessageType::Request, 1, "\xFF", "{}"},
      {MessageType::Request, 1, "r", "{\"k\":\"\xC3\"}"},
      // The data object is level 1, so 31 arrays inside it are the most.
      {MessageType::Request, 1, "r", R"({"a":)" + Nested(32) + "}"},
  };
  for (const ProtocolMessage& message : refused) {
    for (const EncodingMode mode : {EncodingMode::Json, EncodingMode::Binary}) {
      EXPECT_THROW(MessageCodec::EncodeMessage(mode, message), Zephcore::ArgumentError) << message.data;
    }
  }
  // Both limits at their largest: a route of 255 bytes, and 31 arrays inside the data object,
  // which make 32 levels. Together with the refusals above this fixes the exact boundary.
  EXPECT_NO_THROW(MessageCodec::EncodeMessage(EncodingMode::Binary,
                                              {MessageType::Request, 1, std::string(255, 'r'), R"({"a":)" + Nested(31) + "}"}));
}

// A body without its header, handed straight to DecodeMessage together with the kind. The text in
// what only names the case when a check fails.
struct BadBody {
  const char* what;
  FrameKind kind;
  Bytes body;
};

// Bodies a peer may send wrong, each refused with a reason.
std::vector<BadBody> BadBodies() {
  // Seven bytes that end just before the data, so a case appends only its data, and the data's tag
  // always lands at index 7.
  const Bytes head = {0x03, 0, 0, 0, 1, 0x01, 'r'};  // push, id 1, route "r"
  Bytes deep = head;
  // Each pair opens an array of one element, giving 33 levels around the final 0x00. Once the
  // outermost becomes the data object, 32 arrays lie inside it, one more than the 31 that may be
  // sent.
  for (int i = 0; i < 33; ++i) deep.insert(deep.end(), {0x07, 0x01});
  deep.push_back(0x00);
  deep[7] = 0x08;  // the outermost is the data object: one member...
  // Index 9 is just after the object's tag and member count. An object member needs a key before
  // its value, which an array element does not.
  deep.insert(deep.begin() + 9, {0x01, 'k'});  // ...keyed "k"
  // Some cases sit just past a limit: type 4 follows the last type 3, 4294967296 is 2^32, and the
  // long varint takes 11 bytes where 64 bits need at most 10. In the UTF-8 cases, C0 80 spells
  // U+0000 in two bytes and ED A0 80 spells the surrogate U+D800. 7F F0 followed by zeros is
  // infinity as a big-endian double.
  return {
      {"binary: shorter than its head", FrameKind::BinaryMessage, {0x03, 0, 0}},
      {"binary: unknown type", FrameKind::BinaryMessage, {0x04, 0, 0, 0, 1, 0, 0x08, 0}},
      {"binary: route past the end", FrameKind::BinaryMessage, {0x03, 0, 0, 0, 1, 9, 'r'}},
      {"binary: no data", FrameKind::BinaryMessage, head},
      {"binary: data not an object", FrameKind::BinaryMessage, Concat({head, {0x07, 0x00}})},
      {"binary: bytes after the data", FrameKind::BinaryMessage, Concat({head, {0x08, 0x00, 0x00}})},
      {"binary: count past the end", FrameKind::BinaryMessage, Concat({head, {0x08, 0x7F}})},
      {"binary: string past the end", FrameKind::BinaryMessage, Concat({head, {0x08, 0x01, 0x05, 'k'}})},
      {"binary: unknown tag", FrameKind::BinaryMessage, Concat({head, {0x08, 0x01, 0x01, 'k', 0x09}})},
      {"binary: varint too long", FrameKind::BinaryMessage,
       Concat({head, {0x08, 0x01, 0x01, 'k', 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}})},
      {"binary: string not UTF-8", FrameKind::BinaryMessage, Concat({head, {0x08, 0x01, 0x01, 'k', 0x06, 0x01, 0xFF}})},
      {"binary: key not UTF-8", FrameKind::BinaryMessage, Concat({head, {0x08, 0x01, 0x01, 0xC3, 0x00}})},
      // The body ends inside the sequence: nothing past it may be read.
      {"binary: string ends inside a sequence", FrameKind::BinaryMessage,
       Concat({head, {0x08, 0x01, 0x01, 'k', 0x06, 0x01, 0xF0}})},
      {"binary: key ends inside a sequence", FrameKind::BinaryMessage, Concat({head, {0x08, 0x01, 0x01, 0xE3}})},
      {"binary: overlong form", FrameKind::BinaryMessage, Concat({head, {0x08, 0x01, 0x01, 'k', 0x06, 0x02, 0xC0, 0x80}})},
      {"binary: surrogate", FrameKind::BinaryMessage,
       Concat({head, {0x08, 0x01, 0x01, 'k', 0x06, 0x03, 0xED, 0xA0, 0x80}})},
      {"binary: route not UTF-8", FrameKind::BinaryMessage, {0x03, 0, 0, 0, 1, 0x01, 0xFF, 0x08, 0x00}},
      {"binary: not finite", FrameKind::BinaryMessage,
       Concat({head, {0x08, 0x01, 0x01, 'k', 0x05, 0x7F, 0xF0, 0, 0, 0, 0, 0, 0}})},
      {"binary: too deep", FrameKind::BinaryMessage, deep},
      {"json: not JSON", FrameKind::JsonMessage, Text("{")},
      {"json: not an object", FrameKind::JsonMessage, Text("[]")},
      {"json: no type", FrameKind::JsonMessage, Text(R"({"id":1})")},
      {"json: type out of range", FrameKind::JsonMessage, Text(R"({"type":4})")},
      {"json: id not 32-bit", FrameKind::JsonMessage, Text(R"({"type":2,"id":4294967296})")},
      {"json: route not a string", FrameKind::JsonMessage, Text(R"({"type":2,"route":1})")},
      {"json: data not an object", FrameKind::JsonMessage, Text(R"({"type":2,"data":[]})")},
      {"json: data not UTF-8", FrameKind::JsonMessage, Text("{\"type\":2,\"data\":{\"k\":\"\xFF\"}}")},
      {"json: ends inside a sequence", FrameKind::JsonMessage, Text("{\"type\":2,\"data\":{\"k\":\"\xF0")},
      {"json: escaped lone surrogate in data", FrameKind::JsonMessage, Text(R"({"type":2,"data":{"k":"\udc00"}})")},
      {"json: escaped lone surrogate in route", FrameKind::JsonMessage, Text(R"({"type":2,"route":"\udc00"})")},
      {"json: too deep", FrameKind::JsonMessage, Text(R"({"type":2,"data":{"a":)" + Nested(32) + "}}")},
      {"not a message frame", FrameKind::Heartbeat, {}},
  };
}

TEST(MessageCodecTest, MalformedBodiesAreRefusedWithAReason) {
  for (const BadBody& bad : BadBodies()) {
    // An allocation of exactly the body's size, so that reading past it is caught.
    const auto exact = std::make_unique<std::uint8_t[]>(bad.body.size());
    std::copy(bad.body.begin(), bad.body.end(), exact.get());
    // Fresh for each body, so a text left by the previous case cannot satisfy the check for a
    // reason below.
    std::string error;
    EXPECT_FALSE(MessageCodec::DecodeMessage(bad.kind, std::span(exact.get(), bad.body.size()), error)) << bad.what;
    EXPECT_FALSE(error.empty()) << bad.what;
  }
}

TEST(MessageCodecTest, JsonMessageMayLeaveOutIdRouteAndData) {
  std::string error;
  // Only the type is given. The unknown member is ignored, and the missing ones become id 0, an
  // empty route and "{}".
  const auto message = MessageCodec::DecodeMessage(FrameKind::JsonMessage, Text(R"({"type":1,"extra":[1]})"), error);
  ASSERT_TRUE(message) << error;
  EXPECT_EQ(*message, (ProtocolMessage{MessageType::Notify, 0, "", "{}"}));
}

// Both bodies must begin with 1. A welcome then needs all four bytes of its number, so the
// four-byte body is refused; a hello carries the mode, where 0 is Json, 1 is Binary and 2 is
// refused.
TEST(MessageCodecTest, WelcomeAndHelloAreChecked) {
  std::string error;
  EXPECT_EQ(MessageCodec::DecodeWelcome(Bytes{1, 0, 0, 0, 50}, error), 50u);
  EXPECT_FALSE(MessageCodec::DecodeWelcome(Bytes{2, 0, 0, 0, 50}, error));
  EXPECT_FALSE(MessageCodec::DecodeWelcome(Bytes{1, 0, 0, 0}, error));
  EXPECT_EQ(MessageCodec::DecodeHello(Bytes{1, 0}, error), EncodingMode::Json);
  EXPECT_FALSE(MessageCodec::DecodeHello(Bytes{1, 2}, error));
}

// The frames a reader hands on, with the bytes fed in pieces of the given size.
std::vector<std::pair<FrameKind, Bytes>> ReadInPieces(const Bytes& stream, std::size_t piece, int& error) {
  // One reader serves the whole stream, since a frame cut between two pieces has to be carried
  // from one Feed to the next. The cap of 64 bytes is what the 65-byte case below exceeds.
  Protocol::FrameReader reader(64);
  std::vector<std::pair<FrameKind, Bytes>> frames;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    const std::size_t length = std::min(piece, stream.size() - at);
    // Feeding goes on after a failure and the caller gets the result of the last Feed. A reader
    // that forgot its failure would therefore show up as error 0. An empty stream leaves error
    // untouched.
    error = reader.Feed(std::span(stream).subspan(at, length), [&](FrameKind kind, std::span<const std::uint8_t> body) {
      // The body is only a view, and the list outlives the callback, so the bytes are copied.
      frames.emplace_back(kind, Bytes(body.begin(), body.end()));
      return true;
    });
  }
  return frames;
}

TEST(FrameReaderTest, FramesComeWholeHoweverTheStreamIsCut) {
  const Bytes stream = Concat({MessageCodec::EncodeHeartbeat(), MessageCodec::EncodeBye("bye"),
                               MessageCodec::EncodeWelcome(7), MessageCodec::EncodeHeartbeat()});
  // The stream is 5 + 8 + 10 + 5 = 28 bytes. Pieces of 1 cut every header and body, and a piece of
  // 28 brings all four frames in one Feed.
  for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
    // Starts at a value other than 0, so the success checked below must have come from Feed.
    int error = -1;
    const auto frames = ReadInPieces(stream, piece, error);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(frames.size(), 4u) << "pieces of " << piece;
    EXPECT_EQ(frames[1], (std::pair{FrameKind::Bye, Text("bye")}));
    EXPECT_EQ(frames[2].first, FrameKind::Welcome);
    EXPECT_EQ(frames[3], (std::pair{FrameKind::Heartbeat, Bytes{}}));
  }
}

TEST(FrameReaderTest, BadHeadersFailTheStreamBeforeTheirBody) {
  struct Case {
    const char* what;
    Bytes stream;
    int error;
  };
  // The first two cases announce a body that is never sent, so the refusal has to come from the
  // header alone.
  const Case cases[] = {
      {"a body past the cap, announced only", {0x04, 0, 0, 0, 65}, Protocol::ErrorCode::FrameTooLarge},
      {"the largest length", {0x04, 0xFF, 0xFF, 0xFF, 0xFF}, Protocol::ErrorCode::FrameTooLarge},
      {"kind 0", {0x00, 0, 0, 0, 0}, Protocol::ErrorCode::MalformedFrame},
      {"kind 7", {0x07, 0, 0, 0, 0}, Protocol::ErrorCode::MalformedFrame},
  };
  for (const Case& c : cases) {
    // Either way the heartbeat arrives in a later Feed than the end of the bad header, so the
    // failure has to last between calls.
    for (std::size_t piece : {std::size_t{1}, c.stream.size()}) {
      // A heartbeat after the bad header must not be taken.
      int error = 0;
      const auto frames = ReadInPieces(Concat({c.stream, MessageCodec::EncodeHeartbeat()}), piece, error);
      EXPECT_EQ(error, c.error) << c.what;
      EXPECT_TRUE(frames.empty()) << c.what;
    }
  }
}

TEST(FrameReaderTest, HandlerThatRefusesAFrameStopsTheStream) {
  Protocol::FrameReader reader;
  int seen = 0;
  const Bytes stream = Concat({MessageCodec::EncodeHeartbeat(), MessageCodec::EncodeHeartbeat()});
  // The handler returns false for the first frame, as 1 > 1 does not hold. The second heartbeat is
  // in the same buffer and must not be handed on, so seen stays at 1.
  EXPECT_EQ(reader.Feed(stream, [&](FrameKind, std::span<const std::uint8_t>) { return ++seen > 1; }),
            Protocol::ErrorCode::MalformedFrame);
  EXPECT_EQ(seen, 1);
  // This handler would accept any frame, but it is not called: the refusal has ended the stream
  // for this reader for good.
  EXPECT_EQ(reader.Feed(stream, [&](FrameKind, std::span<const std::uint8_t>) { return ++seen > 0; }),
            Protocol::ErrorCode::MalformedFrame);
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace coil::test
