#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coil::Relay {

// The relay's settings, from its command line.
struct RelayConfig {
  int rooms = 4;
  std::uint16_t port = 7100;
  // The WebSocket listener's port; 0 with webSocket set picks a free one.
  std::uint16_t wsPort = 0;
  bool webSocket = false;
  std::string address = "127.0.0.1";
  // Logic frames the rooms broadcast per second of wall time.
  int frameRate = 25;
  // Frames per second of match time that rooms announce to their clients
  // (what the match computes its speeds with); 0: the frame rate. A higher
  // frame rate than match rate plays a match faster than real time.
  int matchRate = 0;
  // A match lasts this long in match time, then the room starts anew.
  int matchSeconds = 300;
  // Players in a room before its match starts; later ones join a running match.
  int startPlayers = 1;
  // Joins the whole relay accepts per second (and twice that in a burst).
  int joinRate = 50;
  // I/O threads; 0: one per core.
  int threads = 0;
  // How far behind the room a client may fall, in seconds of frames, before
  // it is dropped; one that just joined gets as long again to catch up.
  int maxBehindSeconds = 5;

  static constexpr int kMaxPlayers = 30;

  int MatchRate() const { return matchRate > 0 ? matchRate : frameRate; }
  int MatchFrames() const { return matchSeconds * MatchRate(); }
};

// Parses the arguments after the program name; on failure `error` holds one line.
struct ParsedConfig {
  RelayConfig config;
  std::string error;
  bool help = false;
};
ParsedConfig ParseRelayConfig(const std::vector<std::string_view>& args);
std::string RelayUsage();

}  // namespace coil::Relay
