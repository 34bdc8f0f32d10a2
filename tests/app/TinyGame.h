#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CoilProcess.h"
#include "support/TempFolder.h"

namespace coil::test {

// A bootstrap with the three entry points and nothing else: a component's
// table is an instance of the class its script returns.
inline constexpr const char* kTinyBootstrap = R"(
function CSCallLua_NewLuaComponent(name, component)
  local cls = require(name)
  return setmetatable({ component = component }, { __index = cls })
end
function CSCallLua_GetCompName(name) return "LuaComponent" end
function CSCallLua_IsKindOf(self, name) return false end
)";

// An entry script that says when it is created and started, counts its
// updates and says how many it saw when it goes.
inline constexpr const char* kTinyEntry = R"(
local Main = {}
function Main:Awake() print("entry awake") self.updates = 0 end
function Main:Start() print("entry start") end
function Main:Update() self.updates = self.updates + 1 end
function Main:OnDestroy() print("entry updates " .. self.updates) end
return Main
)";

// A game folder made in a temporary folder: game.json, the bootstrap and the
// entry script "tiny.Main", each replaceable before the run.
class TinyGame : public ::testing::Test {
protected:
  TinyGame() {
    Write("game.json", R"({"name": "Tiny", "entry": "tiny.Main", "options": {"mapType": 1}})");
    Write("LuaScripts/engine/LuaCSBridge.lua", kTinyBootstrap);
    Write("LuaScripts/tiny/Main.lua", kTinyEntry);
  }

  std::filesystem::path Write(const std::string& relative, const std::string& content) {
    return folder.Write("game/" + relative, content);
  }
  std::string Game() const { return (folder / "game").string(); }
  std::string Path(const std::string& relative) const { return (folder / relative).string(); }

  // coil GAME args..., with its data path inside the temporary folder.
  CoilResult Run(std::vector<std::string> args,
                 const std::vector<std::pair<std::string, std::string>>& extraEnv = {}) {
    args.insert(args.begin(), {Game(), "--data-path", Path("data")});
    return RunCoil(args, folder / "scratch", extraEnv);
  }

  TempFolder folder;
};

// Width and height from a PNG file's header; {0, 0} when it is no PNG.
inline std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& path) {
  const std::string bytes = TempFolder::Read(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
  const auto word = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace coil::test
