#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/protocol/MessageCodec.h"
#include "net/tcp/Bytes.h"

namespace coil::Relay {

// A message ready to go out, made once and shared by every client it goes
// to; each client sends the encoding its Hello asked for. The binary form is
// only made when some client reads it (clients read JSON in any case).
struct OutMessage {
  Zephcore::Bytes json;
  Zephcore::Bytes binary;

  const Zephcore::Bytes& For(Protocol::EncodingMode mode) const {
    return mode == Protocol::EncodingMode::Binary && !binary.empty() ? binary : json;
  }
  std::size_t Size() const { return json.size(); }
};
using SharedOut = std::shared_ptr<const OutMessage>;

// data is a JSON object as text.
SharedOut MakePush(std::string_view route, std::string data, bool binary = true);
SharedOut MakeResponse(std::uint32_t id, std::string_view route, std::string data);
// A frame that is the same in both encodings (Welcome, Heartbeat, Bye).
SharedOut MakeControl(Zephcore::Bytes frame);

}  // namespace coil::Relay
