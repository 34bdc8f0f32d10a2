/*
 * Turns the command line into one finished game run and an exit status. Main parses the arguments
 * and deals with help and new games itself; Run then finds the folder, reads its description,
 * prepares the options and publishes them before anything that reads AppOptions::Current() is
 * built. Errors up to that point print one line and return kExitUsage. Teardown goes in reverse:
 * the run ends first, then the previous host returns, then the script bridge is disposed.
 */
#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/AppSession.h"
#include "app/GameDescription.h"
#include "app/GameLocator.h"
#include "app/GameScripts.h"
#include "app/NewGame.h"
#include "app/GameRun.h"
#include "app/StartScene.h"
#include "diag/Log.h"
#include "match/SnakeCS.h"
#include "platform/DesktopHost.h"
#include "platform/HostBridge.h"
#include "res/ResManager.h"
#include "script/host/CSLuaBridge.h"

namespace coil {
namespace {

namespace fs = std::filesystem;

void Fail(const std::string& line) { std::fprintf(stderr, "coil: %s\n", line.c_str()); }

std::optional<fs::path> ResolveGameFolder(const AppOptions& options, std::string& error) {
  // Only an empty option falls back to the default game; a folder that was named but does not
  // exist is an error, and the default is not tried.
  if (options.gameFolder.empty()) {
    if (std::optional<fs::path> found = GameLocator::FindDefaultGame()) return found;
    std::string looked;
    for (const fs::path& candidate : GameLocator::DefaultGameCandidates()) {
      looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    error = "the default game was not found (looked in " + (looked.empty() ? std::string("no place") : looked) +
            "); give a game folder";
    return std::nullopt;
  }
  std::error_code code;
  if (!fs::is_directory(options.gameFolder, code)) {
    error = "no game folder '" + options.gameFolder + "'";
    return std::nullopt;
  }
  return fs::path(options.gameFolder);
}

// Options left unset do not touch the process-wide settings. The log level is tested for presence,
// so level 0 is applied too.
void ApplySettings(const AppOptions& options) {
  if (options.logLevel) Halden::Log::setLogLevel(*options.logLevel);
  // Script paths are appended to the base address as they are.
  if (!options.remoteLua.empty()) {
    // The base must end in a slash for plain appending: "base" with "a.lua" would otherwise become
    // "basea.lua".
    ResManager::RemotLuaUrl = options.remoteLua.ends_with('/') ? options.remoteLua : options.remoteLua + "/";
  }
  if (options.seed) Snake::SnakeCS::foodSeedOverride = options.seed;
}

// The host app of a desktop run: the start record, the host script, and
// endGame ending the run with status 0 (and its summary).
std::shared_ptr<DesktopHost> MakeDesktopHost(const AppOptions& options) {
  DesktopHostSettings settings;
  settings.startRecord = options.startRecord;
  settings.script = options.hostScript;
  settings.endGame = [] {
    // The session is looked up when the host ends the game, not when the host is made, because no
    // run exists yet at that time.
    if (AppSession* session = AppSession::Current()) session->Quit(App::kExitOk);
  };
  return std::make_shared<DesktopHost>(std::move(settings));
}

int WriteNewGame(const std::string& folder) {
  if (std::string error = NewGame::Write(folder); !error.empty()) {
    Fail(error);
    return App::kExitUsage;
  }
  std::printf("coil: wrote a new game into '%s'; run it with: coil %s\n", folder.c_str(), folder.c_str());
  return App::kExitOk;
}

}  // namespace

int App::Main(int argc, char** argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  ParsedOptions parsed = ParseAppOptions(args);
  if (!parsed.ok()) {
    Fail(parsed.error);
    return kExitUsage;
  }
  // Reached only when all arguments parsed, so a bad option beside --help still gives the error.
  // Help in turn wins over --new.
  if (parsed.options.help) {
    std::fputs(AppUsage().c_str(), stdout);
    return kExitOk;
  }
  if (!parsed.options.newFolder.empty()) return WriteNewGame(parsed.options.newFolder);
  return Run(std::move(parsed.options));
}

int App::Run(AppOptions options) {
  std::string error;
  const std::optional<fs::path> folder = ResolveGameFolder(options, error);
  if (!folder) {
    Fail(error);
    return kExitUsage;
  }
  // Read before the options are prepared, so that a folder that is no game fails before any output
  // folder is created.
  const std::optional<GameDescription> game = GameDescription::Read(*folder, error);
  if (!game) {
    Fail(error);
    return kExitUsage;
  }
  // Must come before SetCurrent: it loads the start record and host script into options, and the
  // host below is made from the published copy.
  if (error = PrepareAppOptions(options); !error.empty()) {
    Fail(error);
    return kExitUsage;
  }
  AppOptions::SetCurrent(options);
  ApplySettings(options);
  StartScene::SetPaths(*folder, options.dataPath);
  StartScene::RegisterGameClasses();
  GameScripts::Install(*folder);

  const std::shared_ptr<DesktopHost> host = MakeDesktopHost(AppOptions::Current());
  const std::shared_ptr<HostBridge> previousHost = HostBridge::Install(host);

  int status = kExitOk;
  {
    // The inner scope destroys the run, and its engine with it, while the host is still installed.
    GameRun run(AppOptions::Current(), *game);
    if (options.watch) run.WatchScripts(*folder);
    host->Start(run.GetEngine());
    status = run.Start();
    // A negative status from Start means go on to the loop; zero or more is already the exit
    // status.
    if (status < 0) status = run.Loop();
  }
  HostBridge::Install(previousHost);
  // After the engine, whose script components release their tables first.
  CSLuaBridge::Dispose();
  CSLuaBridge::SetScriptLoader({});
  return status;
}

}  // namespace coil
