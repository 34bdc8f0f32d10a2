#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace coil {

// A game folder's description file "game.json":
//
//   {"name": "Demo", "entry": "game.Main", "options": {"mapType": 1}}
//
// `name` names the game (window title, logs); `entry` is the script name of
// the start scene's script-backed component, the game's entry point (a
// module name: "game.Main" is LuaScripts/game/Main.lua); `options` is a free
// object handed to the scripts as JSON text. Other keys are ignored.
struct GameDescription {
  static constexpr const char* kFileName = "game.json";

  std::string name;
  std::string entry;
  // The "options" object as JSON text; "{}" when absent.
  std::string optionsJson = "{}";

  // Reads folder/game.json. On failure returns none and sets error to one
  // line naming the file and the fault.
  static std::optional<GameDescription> Read(const std::filesystem::path& folder, std::string& error);
  static std::optional<GameDescription> Parse(std::string_view json, std::string& error);
};

}  // namespace coil
