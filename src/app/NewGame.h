#pragma once

#include <filesystem>
#include <string>

namespace coil {

// `coil --new DIR`: writes the starter game (NewGameFiles) into a folder that
// does not exist yet or is empty, so that `coil DIR` runs it at once.
class NewGame {
public:
  // Writes the files; one error line (without "coil: ") or empty on success.
  // An existing folder that holds anything, or a path that is no folder, is
  // refused before anything is written.
  static std::string Write(const std::filesystem::path& folder);
};

}  // namespace coil
