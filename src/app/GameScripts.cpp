/*
 * Finds the bytes of a script by module name, either in the game folder's plain files or through
 * the resource manager. Install records the folder first and then makes Load the bridge's loader.
 * Until Install has run the folder is empty, and Load hands each name to the resource manager.
 */
#include "app/GameScripts.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/AppPaths.h"
#include "engine/EngineLog.h"
#include "engine/assets/ResourceName.h"
#include "res/Common.h"
#include "res/ResManager.h"
#include "script/host/CSLuaBridge.h"

namespace coil {
namespace {

namespace fs = std::filesystem;

fs::path& SourceFolder() {
  static fs::path folder;
  return folder;
}

std::optional<GameScripts::Bytes> ThroughResManager(ResManager* manager, const std::string& moduleName) {
  if (manager == nullptr) return std::nullopt;
  return manager->LoadLua(moduleName);
}

std::optional<GameScripts::Bytes> ReadPlain(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    EngineLog::Error("GameScripts: cannot read \"" + path.string() + "\"");
    return std::nullopt;
  }
  GameScripts::Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return Common::RemoveBOMRetByte(std::move(bytes));
}

}  // namespace

void GameScripts::Install(const fs::path& gameFolder) {
  SourceFolder() = gameFolder / "LuaScripts";
  CSLuaBridge::SetScriptLoader(&GameScripts::Load);
}

std::optional<GameScripts::Bytes> GameScripts::Load(const std::string& moduleName) {
  // The first script load makes the resource manager, as the environment's
  // loader always does, whichever folder the script then comes from.
  ResManager* manager = ResManager::GetInstance();
  // Each dot becomes a separator, so "game.Main.lua" would turn into game/Main/lua.lua; names come
  // without the extension.
  std::string relative = moduleName;
  std::replace(relative.begin(), relative.end(), '.', '/');
  relative += ".lua";
  // A name that fails the check is not joined to a folder here; LoadLua gets it unchanged.
  if (!ResourceName::IsSafe(relative)) return ThroughResManager(manager, moduleName);

  std::error_code error;
  // With an error_code a missing path gives false instead of an exception.
  const bool updated = fs::is_regular_file(fs::path(AppPaths::UpdatePath()) / "LuaScripts" / relative, error);
  if (ResManager::RemotLuaUrl.empty() && !updated && !SourceFolder().empty()) {
    const fs::path plain = SourceFolder() / relative;
    if (fs::is_regular_file(plain, error)) return ReadPlain(plain);
  }
  return ThroughResManager(manager, moduleName);
}

}  // namespace coil
