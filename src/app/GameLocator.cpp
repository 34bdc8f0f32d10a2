/*
 * Lists the folders that may hold the default game, in order of preference, and picks the first
 * with a description file in it.
 */
#include "app/GameLocator.h"

#include <system_error>

#include "app/GameDescription.h"

namespace coil {

namespace fs = std::filesystem;

fs::path GameLocator::ExecutableFolder() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  // If the link cannot be read the path is empty, and DefaultGameCandidates leaves out both
  // entries relative to the executable.
  return error ? fs::path() : executable.parent_path();
}

std::vector<fs::path> GameLocator::DefaultGameCandidates() {
  std::vector<fs::path> candidates;
  if (const fs::path folder = ExecutableFolder(); !folder.empty()) {
    candidates.push_back(folder / "games" / "demo");
    // The ".." is resolved in the text alone: /usr/bin leads to /usr/share/coil/games/demo.
    candidates.push_back((folder / ".." / "share" / "coil" / "games" / "demo").lexically_normal());
  }
#ifdef COIL_BUILD_GAMES_DIR
  candidates.push_back(fs::path(COIL_BUILD_GAMES_DIR) / "demo");
#endif
#ifdef COIL_SOURCE_GAMES_DIR
  candidates.push_back(fs::path(COIL_SOURCE_GAMES_DIR) / "demo");
#endif
  return candidates;
}

std::optional<fs::path> GameLocator::FindDefaultGame() {
  for (const fs::path& candidate : DefaultGameCandidates()) {
    std::error_code error;
    // With an error code, a folder that cannot be examined counts as no match instead of throwing.
    if (fs::is_regular_file(candidate / GameDescription::kFileName, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace coil
