#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coil {

// What the desktop host answers and sends, read from a small JSON file
// (coil --host-script FILE; format in docs/host-bridge.md):
//
//   {
//     "battery": 80, "signalStatus": "4G", "signalLevel": 3,
//     "hasVideoAd": true, "recordPermission": true,
//     "protocolVersion": "2.0", "token": "...",
//     "rules": [
//       {"after": "playVideoAd", "send": "OnAdCallback", "body": {"id": 100}},
//       {"after": "registerVideoAdComplete", "argument": 105, "frames": 2,
//        "send": "OnAdCallback", "body": "{\"id\":105}"},
//       {"frame": 30, "send": "OnClickBack"}
//     ]
//   }
//
// The file comes from outside: its size, nesting, number of rules and every
// text are bounded, unknown keys are refused, and each fault is one line
// that names where it is.
struct HostScriptRule {
  // The host method whose call triggers the rule; empty for a timed rule.
  std::string after;
  // When set, only calls whose first argument reads so ("105", "true").
  std::optional<std::string> argument;
  // Frames after the triggering call (1: the next frame).
  int frames = 1;
  // For a timed rule: the frame number to send in (Engine::FrameCount).
  std::uint64_t frame = 0;
  std::string node = "Response";
  std::string send;
  // The message's one string: a JSON text given as a string is taken as it
  // is, any other JSON value is written out compactly.
  std::string body;
};

struct HostScript {
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 16;
  static constexpr std::size_t kMaxRules = 1000;
  static constexpr std::size_t kMaxNameLength = 256;
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr int kMaxFrames = 1000000;
  static constexpr std::uint64_t kMaxFrame = 1000000000;

  std::optional<int> battery;
  std::optional<std::string> signalStatus;
  std::optional<int> signalLevel;
  std::optional<bool> hasVideoAd;
  std::optional<bool> recordPermission;
  std::optional<std::string> protocolVersion;
  std::optional<std::string> token;
  std::vector<HostScriptRule> rules;

  // The script a text holds, or nullopt with one line in error.
  static std::optional<HostScript> Parse(std::string_view text, std::string& error);
  // The script in a file, refused when larger than kMaxBytes.
  static std::optional<HostScript> Read(const std::string& path, std::string& error);
};

}  // namespace coil
