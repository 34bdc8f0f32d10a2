#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HostScript.h"

namespace coil {

// What the coil executable was asked to do, from its command line.
struct AppOptions {
  enum class Display { Auto, Headless, Window };

  // The game folder as given; empty for the embedded default game.
  std::string gameFolder;
  Display display = Display::Auto;
  // Run length; without any of the three, headless runs last
  // kDefaultHeadlessSeconds of game time and a window runs until it is
  // closed. wallSeconds bounds the run in real time, alone or together with
  // frames or seconds (whichever ends first).
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<double> wallSeconds;
  // Headless frame time in seconds.
  double frameTime = 1.0 / 60.0;
  int width = 1280;
  int height = 720;
  float fixedRate = 50.0f;
  std::string screenshot;
  int screenshotEvery = 0;
  std::string screenshotDir;
  std::string dataPath;
  std::string remoteLua;
  std::string startRecordFile;
  // The host app's start record (JSON text) read from startRecordFile.
  std::string startRecord;
  // What the desktop host answers and sends (HostScript), read from hostScriptFile.
  std::string hostScriptFile;
  HostScript hostScript;
  std::optional<int> logLevel;
  std::optional<std::uint32_t> seed;
  std::string execFile;
  // --new DIR: write a starter game there instead of running one.
  std::string newFolder;
  // --watch: reload the scene in a fresh script environment whenever a
  // script of the game folder changes; script errors do not end the run.
  bool watch = false;
  // --online HOST:PORT: the relay the game plays its match through; empty: offline.
  std::string online;
  // --name: the player's name in the room.
  std::string playerName;
  bool showFps = false;
  bool failOnScriptError = false;
  bool help = false;

  static constexpr double kDefaultHeadlessSeconds = 20.0;
  // The largest start record the host app may hand over.
  static constexpr std::size_t kMaxStartRecordBytes = 1024 * 1024;

  // The options of the running app (empty defaults before it starts), for
  // the parts that hand them on: the host bridge, the scripts.
  static const AppOptions& Current();
  static void SetCurrent(AppOptions options);
};

// Parses the arguments after the program name. On failure `error` holds one
// line (without "coil: " and without a newline) and the options are partial.
struct ParsedOptions {
  AppOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};
ParsedOptions ParseAppOptions(const std::vector<std::string_view>& args);

// Reads and checks what the options name on disk: the start record (must be
// JSON), the host script, the --exec file, the data path (made with its "upd" folder) and
// the screenshot folders (made when missing). Returns one error line, or
// empty when all is well.
std::string PrepareAppOptions(AppOptions& options);

// The --help text.
std::string AppUsage();

}  // namespace coil
