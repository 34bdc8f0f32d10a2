#pragma once

#include <span>
#include <string_view>

namespace coil {

// One file of the starter game: its path inside the game folder and its bytes.
struct EmbeddedFile {
  std::string_view path;
  std::string_view bytes;
};

// The files `coil --new` writes: games/starter with the demo's bootstrap
// script, built into the executable (cmake/EmbedFiles.cmake).
std::span<const EmbeddedFile> NewGameFiles();

}  // namespace coil
