/*
 * Translates between ProtocolMessage values and protocol frames, in a JSON and a binary form.
 * Encoding checks the route, parses the data text into a document, then either walks it with
 * PutValue or writes it into a JSON envelope, and Frame puts the header in front. Decoding turns
 * binary values straight into JSON text through BinaryValueReader, or parses the envelope and
 * writes its data member out again. Both directions hold to the same route and depth limits, and
 * no state survives a call.
 */
#include "net/protocol/MessageCodec.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <bit>
#include <cstring>
#include <limits>

#include "engine/JsonParse.h"
#include "net/tcp/Errors.h"

namespace coil::Protocol {
// Named rather than anonymous: the library compiles several files as one unit.
namespace message_codec {

using Zephcore::Bytes;
using Body = std::span<const std::uint8_t>;
// Text reaches the writer only once it is known to be UTF-8: the writer's
// own check reads whole sequences without looking at the string's end.
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Tags of the binary encoding's values.
enum class ValueTag : std::uint8_t {
  // These numbers go onto the wire, so both peers must agree on them. A new tag needs a case in
  // BinaryValueReader::Value as well as in PutValue.
  Null = 0,
  False = 1,
  True = 2,
  Int = 3,
  BigUint = 4,
  Double = 5,
  String = 6,
  Array = 7,
  Object = 8,
};

// A binary message body: type, id, route length and route, then the data value.
constexpr std::size_t kBinaryMessageHead = 1 + 4 + 1;
// The longest unsigned LEB128 of a 64-bit value.
constexpr int kMaxVarintBytes = 10;
// The version byte, then the heartbeat interval as four bytes.
constexpr std::size_t kWelcomeBodySize = 1 + 4;
// The version byte, then the encoding mode.
constexpr std::size_t kHelloBodySize = 2;

// Big-endian, as FrameReader expects of the length in a frame header: 0x01020304 goes out as 01 02
// 03 04.
void PutUint32(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// Does no bounds check: the caller must know that four bytes are there.
std::uint32_t GetUint32(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
         std::uint32_t{at[3]};
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
  // Unsigned, so that bytes from 0x80 up compare as large values and not as negative ones.
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = at + text.size();
  while (at < end) {
    const unsigned char lead = *at++;
    if (lead < 0x80) continue;
    int tail = 0;
    // The range allowed for the first byte after the lead. Some leads narrow it below; later bytes
    // may use the full 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
      tail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      tail = 2;
      // Anything lower would spell a code point below U+0800, which fits in two bytes.
      if (lead == 0xE0) low = 0xA0;
      // Anything higher would spell a surrogate, U+D800 to U+DFFF.
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      tail = 3;
      // Anything lower would spell a code point below U+10000, which fits in three bytes.
      if (lead == 0xF0) low = 0x90;
      // Anything higher would pass U+10FFFF.
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length test comes first, so neither this line nor the loop below reads beyond the end.
    if (end - at < tail || *at < low || *at > high) return false;
    ++at;
    for (int i = 1; i < tail; ++i, ++at) {
      if ((*at & 0xC0) != 0x80) return false;
    }
  }
  return true;
}

// Writes seven bits per byte, lowest first, with the high bit set on every byte but the last. 300
// becomes AC 02; 0 still takes one byte.
void PutVarint(Bytes& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

void PutTag(Bytes& out, ValueTag tag) { out.push_back(static_cast<std::uint8_t>(tag)); }

// The length counts bytes and there is no terminator, so the text may itself contain zero bytes.
void PutString(Bytes& out, const char* text, std::size_t length) {
  PutVarint(out, length);
  out.insert(out.end(), text, text + length);
}

// Writes a tag and then the content, calling itself for elements and members. The recursion is
// bounded because ParseData hands the parser kMaxDataDepth.
void PutValue(Bytes& out, const rapidjson::Value& value) {
  switch (value.GetType()) {
    case rapidjson::kNullType:
      PutTag(out, ValueTag::Null);
      break;
    case rapidjson::kFalseType:
      PutTag(out, ValueTag::False);
      break;
    case rapidjson::kTrueType:
      PutTag(out, ValueTag::True);
      break;
    case rapidjson::kNumberType:
      // Asked first, so whole numbers up to 2^63 - 1 go out as Int and BigUint is left for the
      // larger ones.
      if (value.IsInt64()) {
        const std::int64_t n = value.GetInt64();
        PutTag(out, ValueTag::Int);
        // Zigzag keeps small negative numbers short by moving the sign into the lowest bit: 0, -1,
        // 1, -2 become 0, 1, 2, 3.
        PutVarint(out, (static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63));
      } else if (value.IsUint64()) {
        PutTag(out, ValueTag::BigUint);
        PutVarint(out, value.GetUint64());
      } else {
        PutTag(out, ValueTag::Double);
        const auto bits = std::bit_cast<std::uint64_t>(value.GetDouble());
        // The IEEE bit pattern goes out unchanged, high half first, which makes eight big-endian
        // bytes.
        PutUint32(out, static_cast<std::uint32_t>(bits >> 32));
        PutUint32(out, static_cast<std::uint32_t>(bits));
      }
      break;
    case rapidjson::kStringType:
      PutTag(out, ValueTag::String);
      PutString(out, value.GetString(), value.GetStringLength());
      break;
    case rapidjson::kArrayType:
      PutTag(out, ValueTag::Array);
      PutVarint(out, value.Size());
      for (const rapidjson::Value& element : value.GetArray()) PutValue(out, element);
      break;
    case rapidjson::kObjectType:
      PutTag(out, ValueTag::Object);
      PutVarint(out, value.MemberCount());
      for (const auto& member : value.GetObject()) {
        // Keys carry no tag, since a member's name can only be a string.
        PutString(out, member.name.GetString(), member.name.GetStringLength());
        PutValue(out, member.value);
      }
      break;
  }
}

// Reads one binary value and writes it as JSON, refusing what JSON cannot
// hold (strings that are not UTF-8, infinities) and anything past the end.
class BinaryValueReader {
public:
  // Keeps a view and no copy, so the body must outlive the reader.
  explicit BinaryValueReader(Body body) : m_body(body) {}

  // depth is the number of containers already open around this value: 0 for the data object
  // itself, which Container then counts as level 1. On false the text written so far is incomplete
  // and must be dropped.
  bool Value(JsonWriter& out, int depth) {
    std::uint8_t tag = 0;
    if (!Byte(tag)) return Fail("the data ends inside a value");
    switch (static_cast<ValueTag>(tag)) {
      case ValueTag::Null:
        return out.Null();
      case ValueTag::False:
        return out.Bool(false);
      case ValueTag::True:
        return out.Bool(true);
      case ValueTag::Int: {
        std::uint64_t zigzag = 0;
        if (!Varint(zigzag)) return false;
        // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
        return out.Int64(static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1));
      }
      case ValueTag::BigUint: {
        std::uint64_t n = 0;
        return Varint(n) && out.Uint64(n);
      }
      case ValueTag::Double: {
        // Must come before the two GetUint32 calls, which do not check bounds.
        if (Remaining() < 8) return Fail("the data ends inside a number");
        const std::uint64_t bits = (std::uint64_t{GetUint32(Here())} << 32) | GetUint32(Here() + 4);
        m_at += 8;
        // The writer returns false for NaN and the infinities, as JSON has no spelling for them.
        return out.Double(std::bit_cast<double>(bits)) || Fail("a number is not finite");
      }
      case ValueTag::String: {
        const char* text = nullptr;
        std::size_t length = 0;
        if (!Text(text, length)) return false;
        if (!IsUtf8(std::string_view(text, length))) return Fail("a string is not UTF-8");
        return out.String(text, static_cast<rapidjson::SizeType>(length));
      }
      case ValueTag::Array:
      case ValueTag::Object:
        return Container(static_cast<ValueTag>(tag), out, depth + 1);
    }
    return Fail("unknown value tag " + std::to_string(tag));
  }

  bool AtEnd() const { return m_at == m_body.size(); }
  const std::string& Error() const { return m_error; }

private:
  bool Container(ValueTag tag, JsonWriter& out, int depth) {
    // Tested before any element is read, so nested input cannot drive the recursion past the
    // limit.
    if (depth > kMaxDataDepth) return Fail("the data nests deeper than " + std::to_string(kMaxDataDepth));
    std::uint64_t count = 0;
    if (!Varint(count)) return false;
    // Also picks the divisor below. Dividing what remains avoids the overflow that doubling a huge
    // count could cause: with 5 bytes left, an object may claim at most 2 members.
    const bool object = tag == ValueTag::Object;
    // Every element takes at least one byte, every member two.
    if (count > Remaining() / (object ? 2 : 1)) return Fail("a count runs past the end of the data");
    if (!(object ? out.StartObject() : out.StartArray())) return Fail("the data cannot be written");
    for (std::uint64_t i = 0; i < count; ++i) {
      if (object) {
        const char* key = nullptr;
        std::size_t length = 0;
        if (!Text(key, length)) return false;
        if (!IsUtf8(std::string_view(key, length))) return Fail("a key is not UTF-8");
        // Repeated keys are written as they come, neither merged nor refused.
        out.Key(key, static_cast<rapidjson::SizeType>(length));
      }
      // Passes depth on unchanged, because a nested container adds its own level.
      if (!Value(out, depth)) return false;
    }
    const auto size = static_cast<rapidjson::SizeType>(count);
    return (object ? out.EndObject(size) : out.EndArray(size)) || Fail("the data cannot be written");
  }

  // Hands back a pointer into the body, not a copy, and leaves the UTF-8 check to the caller.
  bool Text(const char*& text, std::size_t& length) {
    std::uint64_t n = 0;
    if (!Varint(n)) return false;
    // Compared as 64 bits before the cast to size_t, so a huge length cannot be cut down to one
    // that fits.
    if (n > Remaining()) return Fail("a string runs past the end of the data");
    text = reinterpret_cast<const char*>(Here());
    length = static_cast<std::size_t>(n);
    m_at += length;
    return true;
  }

  // Reverses PutVarint: AC 02 gives 0x2C + (2 << 7), which is 300. The byte limit keeps the shift
  // at 63 or less.
  bool Varint(std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
      std::uint8_t byte = 0;
      if (!Byte(byte)) return Fail("the data ends inside a number");
      value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) return true;
    }
    return Fail("a number is longer than 10 bytes");
  }

  bool Byte(std::uint8_t& byte) {
    if (Remaining() == 0) return false;
    byte = m_body[m_at++];
    return true;
  }

  // Keeps the first reason given and returns false, so a caller can record the failure and leave
  // in one statement.
  bool Fail(std::string reason) {
    if (m_error.empty()) m_error = std::move(reason);
    return false;
  }

  // Cannot wrap below zero, because each advance of m_at follows a check of what remains.
  std::size_t Remaining() const { return m_body.size() - m_at; }
  const std::uint8_t* Here() const { return m_body.data() + m_at; }

  Body m_body;
  std::size_t m_at = 0;
  std::string m_error;
};

// The data text as a parsed object; empty text is {}.
void ParseData(const std::string& text, rapidjson::Document& data) {
  if (text.empty()) {
    data.SetObject();
    return;
  }
  if (!IsUtf8(text)) throw Zephcore::ArgumentError("message data is not UTF-8");
  json::ParseError error;
  if (!json::Parse(text, data, error, kMaxDataDepth)) {
    throw Zephcore::ArgumentError("message data is not JSON: " + json::Describe(error));
  }
  // Valid JSON of another kind, such as an array or a number, is refused here.
  if (!data.IsObject()) throw Zephcore::ArgumentError("message data must be a JSON object");
}

// The limit is also what the binary form's single route length byte can hold.
void CheckRoute(const std::string& route) {
  if (route.size() > kMaxRouteLength) {
    throw Zephcore::ArgumentError("message route is longer than " + std::to_string(kMaxRouteLength) + " bytes");
  }
  if (!IsUtf8(route)) throw Zephcore::ArgumentError("message route is not UTF-8");
}

// Byte 0 is the type, bytes 1 to 4 the id, byte 5 the route length, and the route starts at byte
// 6. With the route "ab" the data value starts at byte 8.
std::optional<ProtocolMessage> DecodeBinary(Body body, std::string& error) {
  if (body.size() < kBinaryMessageHead) {
    error = "a binary message is shorter than its head";
    return std::nullopt;
  }
  ProtocolMessage message;
  // Has to precede the cast, so that message.type holds only a known value.
  if (body[0] >= kMessageTypeCount) {
    error = "unknown message type " + std::to_string(body[0]);
    return std::nullopt;
  }
  message.type = static_cast<MessageType>(body[0]);
  message.id = GetUint32(body.data() + 1);
  const std::size_t routeLength = body[5];
  if (body.size() < kBinaryMessageHead + routeLength) {
    error = "the route runs past the end of the message";
    return std::nullopt;
  }
  message.route.assign(reinterpret_cast<const char*>(body.data() + kBinaryMessageHead), routeLength);
  if (!IsUtf8(message.route)) {
    error = "the route is not UTF-8";
    return std::nullopt;
  }
  const Body value = body.subspan(kBinaryMessageHead + routeLength);
  // Looks at the tag before the reader runs, since the reader itself would accept any kind of
  // value.
  if (value.empty() || value[0] != static_cast<std::uint8_t>(ValueTag::Object)) {
    error = "the data is not an object";
    return std::nullopt;
  }
  rapidjson::StringBuffer text;
  JsonWriter writer(text);
  BinaryValueReader reader(value);
  // The writer can refuse a value without leaving a reason in the reader, hence the general text.
  if (!reader.Value(writer, 0)) {
    error = reader.Error().empty() ? "the data is not valid" : reader.Error();
    return std::nullopt;
  }
  if (!reader.AtEnd()) {
    error = "bytes follow the data";
    return std::nullopt;
  }
  message.data.assign(text.GetString(), text.GetSize());
  return message;
}

// Only "type" is required. A missing "id", "route" or "data" leaves that field as ProtocolMessage
// initializes it, and other members are ignored.
std::optional<ProtocolMessage> DecodeJson(Body body, std::string& error) {
  const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
  if (!IsUtf8(text)) {
    error = "a JSON message is not UTF-8";
    return std::nullopt;
  }
  rapidjson::Document document;
  json::ParseError parseError;
  // The envelope is one level above the data.
  if (!json::Parse(text, document, parseError, kMaxDataDepth + 1)) {
    error = "a JSON message is not JSON: " + json::Describe(parseError);
    return std::nullopt;
  }
  if (!document.IsObject()) {
    error = "a JSON message is not an object";
    return std::nullopt;
  }
  // Const, so that members are compared as const iterators on both sides.
  const rapidjson::Value& envelope = document;
  ProtocolMessage message;
  const auto type = envelope.FindMember("type");
  // IsUint turns away strings, negative numbers and fractions before GetUint is called.
  if (type == envelope.MemberEnd() || !type->value.IsUint() || type->value.GetUint() >= kMessageTypeCount) {
    error = "a JSON message has no valid \"type\"";
    return std::nullopt;
  }
  message.type = static_cast<MessageType>(type->value.GetUint());
  if (const auto id = envelope.FindMember("id"); id != envelope.MemberEnd()) {
    if (!id->value.IsUint()) {
      error = "a JSON message's \"id\" is not a 32-bit unsigned integer";
      return std::nullopt;
    }
    message.id = id->value.GetUint();
  }
  if (const auto route = envelope.FindMember("route"); route != envelope.MemberEnd()) {
    // The length is that of the unescaped string in bytes, not characters.
    if (!route->value.IsString() || route->value.GetStringLength() > kMaxRouteLength) {
      error = "a JSON message's \"route\" is not a string of at most 255 bytes";
      return std::nullopt;
    }
    message.route.assign(route->value.GetString(), route->value.GetStringLength());
    // Escapes may still spell a lone surrogate.
    if (!IsUtf8(message.route)) {
      error = "a JSON message's \"route\" is not UTF-8";
      return std::nullopt;
    }
  }
  if (const auto data = envelope.FindMember("data"); data != envelope.MemberEnd()) {
    if (!data->value.IsObject()) {
      error = "a JSON message's \"data\" is not an object";
      return std::nullopt;
    }
    rapidjson::StringBuffer text;
    JsonWriter writer(text);
    if (!data->value.Accept(writer)) {
      error = "a JSON message's \"data\" cannot be written";
      return std::nullopt;
    }
    message.data.assign(text.GetString(), text.GetSize());
    if (!IsUtf8(message.data)) {
      error = "a JSON message's \"data\" is not UTF-8";
      return std::nullopt;
    }
  }
  return message;
}

}  // namespace message_codec

using namespace message_codec;

Bytes MessageCodec::Frame(FrameKind kind, std::span<const std::uint8_t> body) {
  // The header's length field has four bytes, so a longer body would be cut off by the cast below.
  if (body.size() > std::numeric_limits<std::uint32_t>::max()) throw Zephcore::ArgumentError("frame body too long");
  Bytes frame;
  frame.reserve(kFrameHeaderSize + body.size());
  frame.push_back(static_cast<std::uint8_t>(kind));
  PutUint32(frame, static_cast<std::uint32_t>(body.size()));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

Bytes MessageCodec::EncodeHello(EncodingMode mode) {
  const std::uint8_t body[kHelloBodySize] = {kProtocolVersion, static_cast<std::uint8_t>(mode)};
  return Frame(FrameKind::Hello, body);
}

Bytes MessageCodec::EncodeWelcome(std::uint32_t heartbeatMilliseconds) {
  Bytes body{kProtocolVersion};
  PutUint32(body, heartbeatMilliseconds);
  return Frame(FrameKind::Welcome, body);
}

// The empty body makes this frame just the header.
Bytes MessageCodec::EncodeHeartbeat() { return Frame(FrameKind::Heartbeat, {}); }

Bytes MessageCodec::EncodeBye(std::string_view reason) {
  return Frame(FrameKind::Bye, std::span(reinterpret_cast<const std::uint8_t*>(reason.data()), reason.size()));
}

// The route, type and data are all checked before any output is built, so a bad message throws
// without producing part of a frame.
Bytes MessageCodec::EncodeMessage(EncodingMode mode, const ProtocolMessage& message) {
  CheckRoute(message.route);
  if (static_cast<int>(message.type) >= kMessageTypeCount) throw Zephcore::ArgumentError("unknown message type");
  rapidjson::Document data;
  ParseData(message.data, data);
  Bytes body;
  if (mode == EncodingMode::Binary) {
    body.push_back(static_cast<std::uint8_t>(message.type));
    PutUint32(body, message.id);
    // One byte is enough because CheckRoute has already capped the route at 255 bytes.
    body.push_back(static_cast<std::uint8_t>(message.route.size()));
    body.insert(body.end(), message.route.begin(), message.route.end());
    PutValue(body, data);
    return Frame(FrameKind::BinaryMessage, body);
  }
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("type");
  writer.Uint(static_cast<unsigned>(message.type));
  writer.Key("id");
  writer.Uint(message.id);
  writer.Key("route");
  writer.String(message.route.data(), static_cast<rapidjson::SizeType>(message.route.size()));
  writer.Key("data");
  // Replays the parsed data into the open envelope, so the caller's spacing is dropped and the
  // text becomes compact.
  data.Accept(writer);
  writer.EndObject();
  return Frame(FrameKind::JsonMessage,
               std::span(reinterpret_cast<const std::uint8_t*>(text.GetString()), text.GetSize()));
}

std::optional<ProtocolMessage> MessageCodec::DecodeMessage(FrameKind kind, std::span<const std::uint8_t> body,
                                                           std::string& error) {
  if (kind == FrameKind::BinaryMessage) return DecodeBinary(body, error);
  if (kind == FrameKind::JsonMessage) return DecodeJson(body, error);
  error = "not a message frame";
  return std::nullopt;
}

std::optional<std::uint32_t> MessageCodec::DecodeWelcome(std::span<const std::uint8_t> body, std::string& error) {
  // An exact match is asked for, so both missing and extra bytes are refused, and the reads below
  // stay in bounds.
  if (body.size() != kWelcomeBodySize) {
    error = "a Welcome body is " + std::to_string(kWelcomeBodySize) + " bytes";
    return std::nullopt;
  }
  if (body[0] != kProtocolVersion) {
    error = "the server speaks protocol version " + std::to_string(body[0]);
    return std::nullopt;
  }
  return GetUint32(body.data() + 1);
}

std::optional<EncodingMode> MessageCodec::DecodeHello(std::span<const std::uint8_t> body, std::string& error) {
  // The size test stands first because the other two index the body. Mode bytes above 1 are
  // refused before the cast.
  if (body.size() != kHelloBodySize || body[0] != kProtocolVersion || body[1] > 1) {
    error = "not a Hello of protocol version " + std::to_string(kProtocolVersion);
    return std::nullopt;
  }
  return static_cast<EncodingMode>(body[1]);
}

}  // namespace coil::Protocol
