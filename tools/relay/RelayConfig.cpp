/*
 * Turns command-line words into a RelayConfig by way of a table, in which each numeric option has
 * a name, a range and a setter. ParseRelayConfig looks a word up there, has WholeNumber check the
 * value after it, and only then lets the setter store it. The first error ends parsing, and the
 * settings stored before it stay in the result. The usage text is written by hand, so a new option
 * or default has to be entered there as well.
 */
#include "RelayConfig.h"

#include <charconv>
#include <functional>

namespace coil::Relay {
namespace {

// Answers an error line, or an empty string on success; out is meaningful only then.
std::string WholeNumber(std::string_view option, std::string_view text, long long low, long long high, long long& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character that does not fit, so "12x" is caught by ptr != end.
  // Empty text, a leading space or "+", and numbers too big for long long are refused too.
  if (ec != std::errc() || ptr != end || out < low || out > high) {
    return std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", not '" + std::string(text) + "'";
  }
  return {};
}

// Both bounds are inclusive. They must fit the field that set writes, because the setters narrow
// the number without a check of their own.
struct OptionSpec {
  std::string_view name;
  long long low;
  long long high;
  std::function<void(RelayConfig&, long long)> set;
};

const std::vector<OptionSpec>& OptionSpecs() {
  static const std::vector<OptionSpec> options = {
      {"--rooms", 1, 1000, [](RelayConfig& c, long long n) { c.rooms = static_cast<int>(n); }},
      {"--port", 0, 65535, [](RelayConfig& c, long long n) { c.port = static_cast<std::uint16_t>(n); }},
      {"--ws-port", 0, 65535,
       [](RelayConfig& c, long long n) {
         c.wsPort = static_cast<std::uint16_t>(n);
         // Port 0 is a valid request, so a flag has to tell "--ws-port 0" from no WebSocket port
         // at all.
         c.webSocket = true;
       }},
      {"--frame-rate", 1, 1000, [](RelayConfig& c, long long n) { c.frameRate = static_cast<int>(n); }},
      {"--match-rate", 1, 1000, [](RelayConfig& c, long long n) { c.matchRate = static_cast<int>(n); }},
      {"--match-seconds", 1, 3600, [](RelayConfig& c, long long n) { c.matchSeconds = static_cast<int>(n); }},
      {"--start-players", 1, RelayConfig::kMaxPlayers,
       [](RelayConfig& c, long long n) { c.startPlayers = static_cast<int>(n); }},
      {"--join-rate", 1, 100000, [](RelayConfig& c, long long n) { c.joinRate = static_cast<int>(n); }},
      {"--threads", 0, 256, [](RelayConfig& c, long long n) { c.threads = static_cast<int>(n); }},
  };
  return options;
}

}  // namespace

ParsedConfig ParseRelayConfig(const std::vector<std::string_view>& args) {
  ParsedConfig parsed;
  for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a later bad option still sets the error.
      parsed.help = true;
      continue;
    }
    // Everything but help takes a value, so a last word cannot be complete, whether it is known or
    // not.
    if (i + 1 >= args.size()) {
      parsed.error = "unknown option or missing value: '" + std::string(arg) + "'";
      break;
    }
    if (arg == "--address") {
      // The next word is taken as it stands, even if it looks like an option.
      parsed.config.address = std::string(args[++i]);
      continue;
    }
    bool known = false;
    for (const OptionSpec& option : OptionSpecs()) {
      if (option.name != arg) continue;
      known = true;
      long long n = 0;
      // Moves past the value too, so the loop continues at the next option. A repeated option
      // overwrites the earlier one.
      parsed.error = WholeNumber(arg, args[++i], option.low, option.high, n);
      if (parsed.error.empty()) option.set(parsed.config, n);
      break;
    }
    if (!known) parsed.error = "unknown option '" + std::string(arg) + "'";
  }
  return parsed;
}

// The defaults and the limit of 30 players repeat the values in RelayConfig and must be changed
// along with them.
std::string RelayUsage() {
  return "usage: coil-relay [options]\n"
         "Relays the logic-frame inputs of the players of each room to all of them.\n"
         "  --rooms N           rooms served (default 4), each of up to 30 players\n"
         "  --port N            TCP port of the game-server protocol (default 7100; 0 picks one)\n"
         "  --ws-port N         WebSocket port of the same protocol, one frame per binary message (default: none; 0 picks one)\n"
         "  --address A         address to listen on (default 127.0.0.1)\n"
         "  --frame-rate N      logic frames broadcast per second (default 25)\n"
         "  --match-rate N      frames per second of match time announced to clients (default: the frame rate)\n"
         "  --match-seconds N   length of a match in match time (default 300)\n"
         "  --start-players N   players a room waits for before its match starts (default 1)\n"
         "  --join-rate N       joins accepted per second (default 50)\n"
         "  --threads N         I/O threads (default: one per core)\n";
}

}  // namespace coil::Relay
