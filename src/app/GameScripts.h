#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace coil {

// Where the script environment gets a script by module name ("game.Main"
// is LuaScripts/game/Main.lua), in this order:
//
//   1. with ResManager.RemotLuaUrl set, the remote address and nothing else;
//   2. the update folder's LuaScripts/ (enciphered, as downloaded);
//   3. the game folder's LuaScripts/ as plain source, the layout a game is
//      written in;
//   4. the built-in resources' LuaScripts/ (enciphered, as a packed game
//      ships them).
//
// Steps 1, 2 and 4 are the resource manager's LoadLua. Module names that
// would leave the folders find nothing.
class GameScripts {
public:
  using Bytes = std::vector<std::uint8_t>;

  // Makes the script environment load through Load, for this game folder.
  static void Install(const std::filesystem::path& gameFolder);
  static std::optional<Bytes> Load(const std::string& moduleName);
};

}  // namespace coil
