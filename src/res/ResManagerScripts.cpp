/*
 * Reads scripts, texts and raw bytes by name. Local lookups check the name, try the update folder
 * through ReadUpdateFile and then ask the built-in resources. Scripts alone can come from a remote
 * address instead, and are deciphered only when read locally. Scripts and texts lose their
 * byte-order mark, while bytes are returned unchanged.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/AppPaths.h"
#include "engine/EngineLog.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/ResourceName.h"
#include "res/Common.h"
#include "res/DecryptionLua.h"
#include "res/LuaWWWLoad.h"
#include "res/ResManager.h"

namespace coil {
namespace {

// The whole file when it exists as a regular file; none otherwise.
std::optional<std::vector<std::uint8_t>> ReadUpdateFile(const std::string& relative) {
  const std::string path = AppPaths::UpdatePath() + "/" + relative;
  std::error_code error;
  // The error-code overload answers false instead of throwing. A missing file is not logged, as
  // the callers then turn to the built-in resources.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (file) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) {
    EngineLog::Error("ResManager: cannot read \"" + path + "\"");
    return std::nullopt;
  }
  // An empty file gives an empty vector, not none, so it still overrides the built-in resource.
  return bytes;
}

// A text file as UTF-8 text without the byte-order mark at its start, which
// is dropped whatever the file's length: RemoveBOMRetString keeps a file
// that holds nothing but the mark.
std::optional<std::string> TextWithoutBom(const std::optional<ResManager::Bytes>& content) {
  constexpr std::uint8_t kMark[] = {0xEF, 0xBB, 0xBF};
  // This form of std::equal also compares lengths, so only a file of exactly these three bytes
  // matches.
  if (content && std::equal(content->begin(), content->end(), std::begin(kMark), std::end(kMark))) return "";
  return Common::RemoveBOMRetString(content);
}

bool CheckName(const char* operation, const std::string& name) {
  if (ResourceName::IsSafe(name)) return true;
  if (!name.empty()) {
    EngineLog::Error(std::string("ResManager.") + operation + ": \"" + name + "\" leaves the resource folders");
  }
  return false;
}

}  // namespace

std::optional<ResManager::Bytes> ResManager::LoadLua(const std::string& resName) {
  std::string module = resName;
  // Every dot becomes a slash, so a module is named without its extension: "main.lua" would give
  // "LuaScripts/main/lua.lua".
  std::replace(module.begin(), module.end(), '.', '/');
  const std::string resourceName = "LuaScripts/" + module + ".lua";

  if (!RemotLuaUrl.empty()) {
    // The two strings are simply joined, so the base address has to bring its own trailing slash.
    return Common::RemoveBOMRetByte(LuaWWWLoad::Instance().StarLoad(RemotLuaUrl + resourceName));
  }
  if (!CheckName("LoadLua", resourceName)) return std::nullopt;
  std::optional<Bytes> content = ReadUpdateFile(resourceName);
  if (!content) content = BuiltinResources::Instance().ReadBytes(resourceName);
  if (!content) return std::nullopt;
  if (content->empty()) {
    EngineLog::Error("ResManager.LoadLua: \"" + resourceName + "\" is empty and has no start byte");
    return std::nullopt;
  }
  // The mark is looked for after deciphering, since it belongs to the script's plain bytes.
  return Common::RemoveBOMRetByte(DecryptionLua::DecryptionByteArray(*content));
}

std::optional<std::string> ResManager::LoadText(const std::string& resName) {
  if (!CheckName("LoadText", resName)) return std::nullopt;
  // Only the update folder's file carries the extension: "cfg/items" is "cfg/items.txt" there and
  // "cfg/items" among the built-in resources.
  if (auto content = ReadUpdateFile(resName + ".txt")) return TextWithoutBom(content);
  return TextWithoutBom(BuiltinResources::Instance().ReadBytes(resName));
}

std::optional<ResManager::Bytes> ResManager::LoadBytes(const std::string& resName) {
  if (!CheckName("LoadBytes", resName)) return std::nullopt;
  if (auto content = ReadUpdateFile(resName + ".bytes")) return content;
  return BuiltinResources::Instance().ReadBytes(resName);
}

}  // namespace coil
