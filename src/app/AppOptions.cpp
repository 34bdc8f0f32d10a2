/*
 * Turns command-line words into an AppOptions value, checks it, and keeps the copy the rest of the
 * program reads. ParseAppOptions looks each option up in the table from Specs, collects its values
 * and lets the table's handler check and store them; it touches no files. PrepareAppOptions comes
 * second and does the disk work: it loads the named files and creates output folders. Both report
 * the first problem as text, with an empty string for success.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include <rapidjson/document.h>

#include "engine/JsonParse.h"

#include "render/HeadlessTarget.h"

namespace coil {
namespace {

namespace fs = std::filesystem;

// Made with default options on first use, so Current() works before SetCurrent. SetCurrent assigns
// into this same object, so references taken earlier see the new values.
AppOptions& CurrentOptions() {
  static AppOptions options;
  return options;
}

// Succeeds only if the whole text is one number: for "12x" from_chars stops at the x, ptr is not
// end, and the result is false. Leading spaces and a plus sign are refused too, and the locale
// plays no part.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, out);
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars reads "inf" and "nan" as floating-point values, and these would otherwise get
    // through.
    if (!std::isfinite(out)) return false;
  }
  return error == std::errc() && ptr == end;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// One option's handler: takes its values, returns an error or empty.
using Handler = std::function<std::string(AppOptions&, const std::vector<std::string_view>&)>;

// The parser hands handle exactly as many entries as values says, so handlers index v[0] and v[1]
// without checking the size.
struct OptionSpec {
  std::string_view name;
  int values;
  Handler handle;
};

// The bounds are inclusive. After an error out may already hold the refused number, as with 0 for
// --frames, so callers store it only when the returned text is empty.
std::string WholeNumber(std::string_view option, std::string_view text, long long low, long long high,
                        long long& out) {
  if (ParseNumber(text, out) && out >= low && out <= high) return {};
  return std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
         std::to_string(high) + ", not " + Quoted(text);
}

// Zero is refused and high itself is allowed. As above, out may hold a refused value after an
// error.
std::string PositiveNumber(std::string_view option, std::string_view text, double high, double& out) {
  if (ParseNumber(text, out) && out > 0.0 && out <= high) return {};
  char limit[32];
  // Prints limits without trailing zeros: 1000 appears as "1000" and 1e7 as "1e+07".
  std::snprintf(limit, sizeof limit, "%g", high);
  return std::string(option) + " needs a number above 0 and at most " + limit + ", not " + Quoted(text);
}

std::string NonEmpty(std::string_view option, std::string_view text, std::string& out) {
  if (text.empty()) return std::string(option) + " needs a non-empty value";
  out = std::string(text);
  return {};
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is no number. Width and height are set together or not at all.
std::string ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  long long w = 0, h = 0;
  const long long high = HeadlessTarget::kMaxSize;
  if (x != std::string_view::npos && ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) &&
      w >= 1 && h >= 1 && w <= high && h <= high) {
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return {};
  }
  return "--size needs WIDTHxHEIGHT with both from 1 to " + std::to_string(high) + ", not " + Quoted(text);
}

// An option whose value, a number of seconds above 0, goes into `field`.
Handler SecondsOption(std::string_view option, std::optional<double> AppOptions::*field) {
  constexpr double kMaxSeconds = 1e7;
  // The handler outlives this call and keeps only a view of the option name, so the name must be a
  // literal or live as long. The member pointer lets several options share this code.
  return [option, field](AppOptions& o, const std::vector<std::string_view>& v) {
    double seconds = 0;
    std::string error = PositiveNumber(option, v[0], kMaxSeconds, seconds);
    if (error.empty()) o.*field = seconds;
    return error;
  };
}

// The longest name a relay takes.
constexpr std::size_t kMaxPlayerName = 32;

std::string OnlineAddress(std::string_view text, std::string& out) {
  // The last colon separates the port, so a host that contains colons stays whole: "[::1]:7000"
  // has port 7000. A colon in first place means an empty host.
  const std::size_t colon = text.rfind(':');
  long long port = 0;
  if (colon == std::string_view::npos || colon == 0) {
    return "--online needs HOST:PORT, not " + Quoted(text);
  }
  // "host:" fails here as well, since an empty port is no number. On success the whole text is
  // kept, port included, and the host part is not looked up.
  std::string error = WholeNumber("--online's port", text.substr(colon + 1), 1, 65535, port);
  if (error.empty()) out = std::string(text);
  return error;
}

const std::vector<OptionSpec>& Specs() {
  using Values = const std::vector<std::string_view>&;
  // Built once and never changed, so the pointers FindSpec gives out stay valid. A handler runs
  // each time its option occurs; for those that simply store a value, the last one wins.
  static const std::vector<OptionSpec> specs = {
      {"--help", 0, [](AppOptions& o, Values) { o.help = true; return std::string(); }},
      {"-h", 0, [](AppOptions& o, Values) { o.help = true; return std::string(); }},
      {"--headless", 0,
       [](AppOptions& o, Values) {
         // The conflict is caught in either order, because each of the two handlers looks for the
         // other's choice. Repeating the same option is allowed.
         if (o.display == AppOptions::Display::Window) return std::string("give --headless or --window, not both");
         o.display = AppOptions::Display::Headless;
         return std::string();
       }},
      {"--window", 0,
       [](AppOptions& o, Values) {
         if (o.display == AppOptions::Display::Headless) return std::string("give --headless or --window, not both");
         o.display = AppOptions::Display::Window;
         return std::string();
       }},
      {"--frames", 1,
       [](AppOptions& o, Values v) {
         long long n = 0;
         std::string error = WholeNumber("--frames", v[0], 1, std::numeric_limits<int>::max(), n);
         if (error.empty()) o.frames = static_cast<int>(n);
         return error;
       }},
      {"--seconds", 1, SecondsOption("--seconds", &AppOptions::seconds)},
      {"--wall-seconds", 1, SecondsOption("--wall-seconds", &AppOptions::wallSeconds)},
      {"--frame-time", 1,
       [](AppOptions& o, Values v) {
         double ms = 0;
         std::string error = PositiveNumber("--frame-time", v[0], 1000.0, ms);
         // Given in milliseconds but stored in seconds: 20 becomes 0.02.
         if (error.empty()) o.frameTime = ms / 1000.0;
         return error;
       }},
      {"--fixed-rate", 1,
       [](AppOptions& o, Values v) {
         double hz = 0;
         std::string error = PositiveNumber("--fixed-rate", v[0], 1000.0, hz);
         if (error.empty()) o.fixedRate = static_cast<float>(hz);
         return error;
       }},
      {"--size", 1, [](AppOptions& o, Values v) { return ParseSize(v[0], o.width, o.height); }},
      {"--screenshot", 1, [](AppOptions& o, Values v) { return NonEmpty("--screenshot", v[0], o.screenshot); }},
      {"--screenshot-every", 2,
       [](AppOptions& o, Values v) {
         long long n = 0;
         std::string error = WholeNumber("--screenshot-every", v[0], 1, std::numeric_limits<int>::max(), n);
         // The count is checked before the folder, so with both wrong only the count is reported.
         if (!error.empty()) return error;
         o.screenshotEvery = static_cast<int>(n);
         return NonEmpty("--screenshot-every", v[1], o.screenshotDir);
       }},
      {"--data-path", 1, [](AppOptions& o, Values v) { return NonEmpty("--data-path", v[0], o.dataPath); }},
      {"--remote-lua", 1,
       [](AppOptions& o, Values v) {
         // Only the "://" is looked for; the rest of the address is taken as given.
         if (v[0].find("://") == std::string_view::npos) {
           return "--remote-lua needs an address such as http://host/scripts, not " + Quoted(v[0]);
         }
         o.remoteLua = std::string(v[0]);
         return std::string();
       }},
      {"--start-record", 1,
       [](AppOptions& o, Values v) { return NonEmpty("--start-record", v[0], o.startRecordFile); }},
      {"--host-script", 1,
       [](AppOptions& o, Values v) { return NonEmpty("--host-script", v[0], o.hostScriptFile); }},
      {"--log-level", 1,
       [](AppOptions& o, Values v) {
         long long n = 0;
         std::string error = WholeNumber("--log-level", v[0], 0, 5, n);
         if (error.empty()) o.logLevel = static_cast<int>(n);
         return error;
       }},
      {"--seed", 1,
       [](AppOptions& o, Values v) {
         long long n = 0;
         // Read as long long, so that the full unsigned 32-bit range up to 4294967295 fits and a
         // negative number is refused instead of wrapping round.
         std::string error = WholeNumber("--seed", v[0], 0, std::numeric_limits<std::uint32_t>::max(), n);
         if (error.empty()) o.seed = static_cast<std::uint32_t>(n);
         return error;
       }},
      {"--exec", 1, [](AppOptions& o, Values v) { return NonEmpty("--exec", v[0], o.execFile); }},
      {"--new", 1, [](AppOptions& o, Values v) { return NonEmpty("--new", v[0], o.newFolder); }},
      {"--watch", 0, [](AppOptions& o, Values) { o.watch = true; return std::string(); }},
      {"--online", 1, [](AppOptions& o, Values v) { return OnlineAddress(v[0], o.online); }},
      {"--name", 1,
       [](AppOptions& o, Values v) {
         // The limit counts bytes, not characters: a letter that takes two bytes in UTF-8 counts
         // twice.
         if (v[0].empty() || v[0].size() > kMaxPlayerName) {
           return "--name needs 1 to " + std::to_string(kMaxPlayerName) + " bytes, not " + Quoted(v[0]);
         }
         o.playerName = std::string(v[0]);
         return std::string();
       }},
      {"--show-fps", 0, [](AppOptions& o, Values) { o.showFps = true; return std::string(); }},
      {"--fail-on-script-error", 0,
       [](AppOptions& o, Values) { o.failOnScriptError = true; return std::string(); }},
  };
  return specs;
}

const OptionSpec* FindSpec(std::string_view name) {
  for (const OptionSpec& spec : Specs()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

std::string MakeFolder(const fs::path& folder, std::string_view what) {
  std::error_code error;
  fs::create_directories(folder, error);
  // The second test also covers the case where no error was set yet no folder is there; the
  // message then has no system reason to add.
  if (error || !fs::is_directory(folder)) {
    return "cannot make the " + std::string(what) + " folder " + Quoted(folder.string()) +
           (error ? ": " + error.message() : std::string());
  }
  return {};
}

}  // namespace

const AppOptions& AppOptions::Current() { return CurrentOptions(); }
void AppOptions::SetCurrent(AppOptions options) { CurrentOptions() = std::move(options); }

ParsedOptions ParseAppOptions(const std::vector<std::string_view>& args) {
  ParsedOptions parsed;
  AppOptions& options = parsed.options;
  bool onlyPositional = false;
  // Stops at the first error, so only one is reported. The index also moves inside the body, where
  // an option takes its values from the arguments that follow.
  for (std::size_t i = 0; i < args.size() && parsed.ok(); ++i) {
    std::string_view arg = args[i];
    // A lone "-" counts as a folder name, as does every argument after "--", even one that starts
    // with a dash.
    if (onlyPositional || arg.empty() || arg[0] != '-' || arg == "-") {
      // A non-empty gameFolder doubles as the mark that a folder was given, which works because an
      // empty name is never stored.
      if (!options.gameFolder.empty()) {
        parsed.error = "one game folder only: " + Quoted(options.gameFolder) + " and " + Quoted(arg);
      } else if (arg.empty()) {
        parsed.error = "the game folder is an empty name";
      } else {
        options.gameFolder = std::string(arg);
      }
      continue;
    }
    if (arg == "--") {
      onlyPositional = true;
      continue;
    }
    // --name=value gives the first value inline.
    std::vector<std::string_view> values;
    // Splits at the first equals sign, so "--data-path=a=b" gives the value "a=b". Short options
    // are not split: "-h=1" is looked up whole and is unknown.
    if (const std::size_t equals = arg.find('='); equals != std::string_view::npos && arg.starts_with("--")) {
      values.push_back(arg.substr(equals + 1));
      arg = arg.substr(0, equals);
    }
    const OptionSpec* spec = FindSpec(arg);
    if (spec == nullptr) {
      parsed.error = "unknown option " + Quoted(arg) + " (try coil --help)";
      break;
    }
    // An inline value counts even when empty, so "--watch=" is an error too.
    if (spec->values == 0 && !values.empty()) {
      parsed.error = std::string(arg) + " takes no value";
      break;
    }
    // An inline value fills the first place and later arguments the rest: "--screenshot-every=10
    // shots" gives 10 and "shots".
    while (static_cast<int>(values.size()) < spec->values) {
      if (i + 1 >= args.size()) {
        parsed.error = std::string(arg) + (spec->values == 1 ? " needs a value" : " needs two values");
        break;
      }
      // The next argument is taken even if it starts with a dash, so "--seed -1" reaches the
      // handler and is refused there as out of range.
      values.push_back(args[++i]);
    }
    // The break above leaves only the inner loop, so this test keeps a handler from running with
    // too few values.
    if (parsed.ok()) parsed.error = spec->handle(options, values);
  }
  // Rules between options wait until all are read, so the order on the command line does not
  // matter. --wall-seconds goes with either of these two.
  if (parsed.ok() && options.frames && options.seconds) parsed.error = "give --frames or --seconds, not both";
  if (parsed.ok() && !options.newFolder.empty() && !options.gameFolder.empty()) {
    parsed.error = "--new writes a game folder, it runs none: give --new DIR without " + Quoted(options.gameFolder);
  }
  if (parsed.ok() && !options.playerName.empty() && options.online.empty()) parsed.error = "--name needs --online";
  return parsed;
}

// Changes options in place and stops at the first problem. Steps done by then stay done, so after
// an error the options may be half prepared and folders may exist.
std::string PrepareAppOptions(AppOptions& options) {
  if (!options.startRecordFile.empty()) {
    std::ifstream file(options.startRecordFile, std::ios::binary);
    if (!file) return "cannot read the start record " + Quoted(options.startRecordFile);
    // One byte more than allowed tells a record that is too large.
    std::string text(AppOptions::kMaxStartRecordBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early, and gcount tells how much of the buffer is real. A file
    // of exactly kMaxStartRecordBytes passes; one byte more fills the buffer and is refused below.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > AppOptions::kMaxStartRecordBytes) {
      return "the start record " + Quoted(options.startRecordFile) + " is larger than " +
             std::to_string(AppOptions::kMaxStartRecordBytes) + " bytes";
    }
    rapidjson::Document document;
    // Parsed only to report bad JSON now, before the game starts; the document is dropped and the
    // original text is what gets stored.
    if (json::ParseError fault; !json::Parse(text, document, fault)) {
      return "the start record " + Quoted(options.startRecordFile) + " is not valid JSON: " + json::Describe(fault);
    }
    options.startRecord = std::move(text);
  }
  if (!options.hostScriptFile.empty()) {
    std::string error;
    std::optional<HostScript> script = HostScript::Read(options.hostScriptFile, error);
    if (!script) return error;
    options.hostScript = std::move(*script);
  }
  if (!options.execFile.empty() && !fs::is_regular_file(options.execFile)) {
    return "no script file " + Quoted(options.execFile) + " for --exec";
  }
  if (!options.dataPath.empty()) {
    // Creates the data folder along with upd: "save" leads to both "save" and "save/upd".
    if (std::string error = MakeFolder(fs::path(options.dataPath) / "upd", "data path's upd"); !error.empty()) {
      return error;
    }
  }
  if (!options.screenshot.empty()) {
    const fs::path parent = fs::path(options.screenshot).parent_path();
    // A bare name such as "shot.png" has no parent and goes into the current folder, so there is
    // nothing to create.
    if (!parent.empty()) {
      if (std::string error = MakeFolder(parent, "screenshot"); !error.empty()) return error;
    }
  }
  if (!options.screenshotDir.empty()) return MakeFolder(options.screenshotDir, "screenshot");
  return {};
}

// Written by hand and not derived from Specs: a changed option, limit or default must be changed
// here as well.
std::string AppUsage() {
  return "Usage: coil [OPTIONS] [GAME_DIR]\n"
         "Runs a game folder (game.json, Resources/, assets/, LuaScripts/); without GAME_DIR, the\n"
         "embedded demo game. A window opens when a display is available, else the game runs headless.\n"
         "\n"
         "  --headless              run without a window, as fast as possible with a fixed frame time\n"
         "  --window                open a window (frames in real time, vsync), quit by closing it\n"
         "  --frames N              run N frames, then exit\n"
         "  --seconds S             run S seconds of frame time, then exit (headless default: 20)\n"
         "  --wall-seconds S        stop after S seconds of wall time (with --frames or --seconds, the first to end)\n"
         "  --frame-time MS         headless frame time in milliseconds (default 16.667)\n"
         "  --fixed-rate HZ         fixed simulation steps per second (default 50)\n"
         "  --size WxH              window or headless target size in pixels (default 1280x720)\n"
         "  --screenshot FILE       write the last frame as a PNG file at exit\n"
         "  --screenshot-every N DIR  write every N-th frame into DIR as frame_NNNNNN.png\n"
         "  --data-path DIR         persistent data folder; updates are read from DIR/upd\n"
         "  --remote-lua URL        fetch scripts from this base address instead of the game folder\n"
         "  --start-record FILE     the host app's start record (a JSON file) handed to the game\n"
         "  --host-script FILE      JSON rules by which the desktop host app answers (docs/host-bridge.md)\n"
         "  --log-level N           drop log lines below level N (1 debug, 2 info, 3 warning, 4 error)\n"
         "  --seed N                fixed random seed for the match and the scripts' math.random\n"
         "  --exec FILE.lua         after start-up, run this Lua file in the game's environment\n"
         "  --watch                 reload the scene in a fresh script environment when a script of\n"
         "                          the game folder changes; script errors show in the console\n"
         "  --new DIR               write a starter game into DIR (new or empty), then run it with coil DIR\n"
         "  --online HOST:PORT      play the match in a room of the relay at HOST:PORT; headless runs then\n"
         "                          keep to real time and last until the match ends\n"
         "  --name NAME             the player's name in the room (with --online)\n"
         "  --show-fps              show the frame-rate label\n"
         "  --fail-on-script-error  exit with 1 when any script error was reported\n"
         "  --help                  show this help\n"
         "\n"
         "In the game, the back quote or Escape key opens the log console.\n"
         "Exit status: 0 normal, 1 the game failed (a script error stopped it, a screenshot could not\n"
         "be written, no window could be opened), 2 bad usage or a folder that is not a game.\n";
}

}  // namespace coil
