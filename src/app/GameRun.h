#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/AppSession.h"
#include "app/FrameStages.h"
#include "app/GameDescription.h"
#include "app/RunReport.h"
#include "app/ScriptErrorTally.h"
#include "engine/Engine.h"

namespace coil {

class HeadlessTarget;
class ScriptWatcher;
class SdlWindowHost;

// One run of a game: the engine, its render target, the frame timer, the
// session scripts see as Native.App, the error tally and the report, from
// start-up to the exit status.
class GameRun {
public:
  GameRun(const AppOptions& options, const GameDescription& game);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Opens the window or the headless target, builds the start scene and runs
  // the --exec script; the exit status when the game cannot go on, else -1.
  int Start();
  // Runs frames until the run's end; the exit status.
  int Loop();

  // --watch: from now on, a change to a script under the game folder's
  // LuaScripts/ resets the script environment and loads the start scene
  // again, and script errors, those of the entry too, open the console
  // instead of ending the run.
  void WatchScripts(const std::filesystem::path& gameFolder);

  Engine& GetEngine() { return m_engine; }
  AppSession& Session() { return m_session; }
  FrameStageTimer& Timer() { return m_timer; }

private:
  bool OpenTarget();
  int RunExec();
  void RunHeadless();
  void RunWindow();
  void RunTimedFrame(bool realTime);
  // After each frame with --watch: reloads on a changed script, shows new errors.
  void WatchFrame();
  bool StopRequested() const;
  // Whether --wall-seconds have passed since start.
  bool WallTimeUp(std::chrono::steady_clock::time_point start) const;
  std::string EveryPath(std::uint64_t frame) const;
  void SaveHeadless(const std::string& path);
  int ExitStatus() const;
  void PrintSummary() const;

  const AppOptions& m_options;
  const GameDescription& m_game;
  // Outlives the engine, whose script components may still read it while they go.
  AppSession m_session;
  ScriptErrorTally m_errors;
  Engine m_engine;
  FrameStageTimer m_timer{m_engine};
  std::unique_ptr<ScriptWatcher> m_watcher;
  std::uint64_t m_errorsShown = 0;
  std::unique_ptr<HeadlessTarget> m_headless;
  std::unique_ptr<SdlWindowHost> m_window;
  RunReport m_report;
  std::string m_screenshotWritten;
  bool m_screenshotFailed = false;
  bool m_interrupted = false;
};

}  // namespace coil
