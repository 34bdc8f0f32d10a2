#pragma once

#include "app/AppOptions.h"

namespace coil {

// The coil executable: runs a game folder as its options say.
//
// Start-up: the game folder (or the embedded default game) and its
// game.json, AppPaths, every component class, the start scene (StartScene)
// whose entry component builds the script environment; then the --exec
// script; then the loop (headless or in a window) with progress lines,
// screenshots and a summary at exit.
class App {
public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;
  static constexpr int kExitUsage = 2;
  static constexpr int kExitInterrupted = 130;

  // Parses argv, prints one-line errors on stderr; returns the exit status.
  static int Main(int argc, char** argv);
  static int Run(AppOptions options);
};

}  // namespace coil
