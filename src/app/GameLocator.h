#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace coil {

// Where the embedded default game (games/demo) is looked for, in order:
// next to the executable (games/demo), in an installed tree
// (../share/coil/games/demo) and, for a build tree, the packed game of the
// build (<build>/games/demo), then the source folder the executable was
// built from (both build-time values).
class GameLocator {
public:
  static std::vector<std::filesystem::path> DefaultGameCandidates();
  // The first candidate that holds a game.json; none when none does.
  static std::optional<std::filesystem::path> FindDefaultGame();
  // The running executable's folder; empty when it cannot be told.
  static std::filesystem::path ExecutableFolder();
};

}  // namespace coil
