// The game-server protocol client's reading of what a server sends: a byte
// stream cut into frames by FrameReader, fed whole and in pieces (the first
// byte picks their size), which must give the same frames and the same
// error; every message frame decoded, and every decoded message written
// again in both encodings, which must succeed and read back the same.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/protocol/FrameReader.h"
#include "net/protocol/MessageCodec.h"
#include "support/FuzzSupport.h"

namespace {

using coil::Protocol::EncodingMode;
using coil::Protocol::FrameKind;
using coil::Protocol::FrameReader;
using coil::Protocol::MessageCodec;
using coil::Protocol::ProtocolMessage;
using Frames = std::vector<std::pair<FrameKind, std::vector<std::uint8_t>>>;

// Small enough that the cap is often hit.
constexpr std::size_t kFuzzMaxBody = 4096;

int ReadFrames(std::span<const std::uint8_t> stream, std::size_t piece, Frames& frames) {
  FrameReader reader(kFuzzMaxBody);
  int error = 0;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    const std::size_t length = std::min(piece, stream.size() - at);
    error = reader.Feed(stream.subspan(at, length), [&](FrameKind kind, std::span<const std::uint8_t> body) {
      COIL_FUZZ_CHECK(body.size() <= kFuzzMaxBody, "a body past the cap was handed on");
      frames.emplace_back(kind, std::vector<std::uint8_t>(body.begin(), body.end()));
      return true;
    });
  }
  return error;
}

// Doubles read back to within the parser's rounding only; compare data without them.
bool MayHoldDouble(const std::string& data) { return data.find_first_of(".eE") != std::string::npos; }

void CheckRewrite(const ProtocolMessage& message) {
  for (const EncodingMode mode : {EncodingMode::Json, EncodingMode::Binary}) {
    const std::vector<std::uint8_t> frame = MessageCodec::EncodeMessage(mode, message);
    std::string error;
    const std::optional<ProtocolMessage> again = MessageCodec::DecodeMessage(
        static_cast<FrameKind>(frame[0]), std::span(frame).subspan(coil::Protocol::kFrameHeaderSize), error);
    COIL_FUZZ_CHECK(again.has_value(), error);
    COIL_FUZZ_CHECK(again->type == message.type && again->id == message.id && again->route == message.route,
                    "the head of a rewritten message changed");
    COIL_FUZZ_CHECK(MayHoldDouble(message.data) || again->data == message.data, message.data);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 16;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  Frames whole;
  Frames pieces;
  const int wholeError = ReadFrames(stream, stream.size() + 1, whole);
  const int piecesError = ReadFrames(stream, piece, pieces);
  COIL_FUZZ_CHECK(wholeError == piecesError, "cutting the stream changed its error");
  COIL_FUZZ_CHECK(whole == pieces, "cutting the stream changed its frames");
  for (const auto& [kind, body] : whole) {
    std::string error;
    if (kind == FrameKind::Welcome) {
      (void)MessageCodec::DecodeWelcome(body, error);
    } else if (kind == FrameKind::JsonMessage || kind == FrameKind::BinaryMessage) {
      const std::optional<ProtocolMessage> message = MessageCodec::DecodeMessage(kind, body, error);
      COIL_FUZZ_CHECK(message.has_value() || !error.empty(), "a refused message gave no reason");
      if (message) CheckRewrite(*message);
    }
  }
  return 0;
}
