#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace coil {

// The running game's side of the app that scripts may read and write: the
// game's name and options from its game.json, the counters the run's
// progress lines and summary report, and a request to end the run. A
// counter left at -1 is not reported by the scripts; the match managers'
// own figures are used where they exist. Main thread only.
class AppSession {
public:
  static inline std::string gameName;
  // The "options" object of game.json as JSON text.
  static inline std::string gameOptions = "{}";

  static inline std::int64_t foodEaten = -1;
  static inline std::int64_t itemsTaken = -1;
  static inline std::int64_t deaths = -1;
  static inline std::int64_t respawns = -1;
  static inline std::int64_t snakesAlive = -1;
  static inline std::int64_t logicFrames = -1;
  // Steps of all snakes (SnakeCS.MoveTo calls: logic nodes their heads advanced).
  static inline std::int64_t moves = -1;
  // World units the hero's head travelled; negative: not counted.
  static inline double heroDistance = -1.0;

  // Ends the run after the current frame with that exit status.
  static void Quit(int exitCode) { s_quit = exitCode; }
  static std::optional<int> QuitRequested() { return s_quit; }

  // Back to the start values (a new run, tests).
  static void Reset() {
    foodEaten = itemsTaken = deaths = respawns = snakesAlive = logicFrames = moves = -1;
    heroDistance = -1.0;
    s_quit.reset();
  }

private:
  static inline std::optional<int> s_quit;
};

}  // namespace coil
