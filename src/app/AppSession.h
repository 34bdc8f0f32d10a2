#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace coil {

// The running game's side of the app that scripts read and write as
// Native.App: the game's name and options from its game.json, the counters
// the run's progress lines and summary report, and a request to end the run.
// A counter left at -1 is not reported by the scripts; the match managers'
// own figures are used where they exist. Each run owns one (GameRun); the
// scripts see the current one, the most recently made that is still alive.
// A new session clears a quit request that Application holds from before and
// gives Application the game's name as its product name.
// Main thread only.
class AppSession {
public:
  AppSession(std::string gameName, std::string gameOptions);
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // The session scripts see, or null when no run is alive.
  static AppSession* Current();

  const std::string& GameName() const { return m_gameName; }
  // The "options" object of game.json as JSON text.
  const std::string& GameOptions() const { return m_gameOptions; }

  std::int64_t foodEaten = -1;
  std::int64_t itemsTaken = -1;
  std::int64_t deaths = -1;
  std::int64_t respawns = -1;
  std::int64_t snakesAlive = -1;
  std::int64_t logicFrames = -1;
  // Steps of all snakes (SnakeCS.MoveTo calls: logic nodes their heads advanced).
  std::int64_t moves = -1;
  // World units the hero's head travelled; negative: not counted.
  double heroDistance = -1.0;

  // Whether the run draws into no window (headless, by choice or for want of a display).
  bool headless = false;

  // Ends the run after the current frame with that exit status.
  void Quit(int exitCode) { m_quit = exitCode; }
  // This session's request, else the engine's Application.Quit made during it.
  std::optional<int> QuitRequested() const;

private:
  std::string m_gameName;
  std::string m_gameOptions;
  std::optional<int> m_quit;
};

}  // namespace coil
