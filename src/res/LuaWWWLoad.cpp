/*
 * Keeps one loader, created on first use, and passes each request to a download object that lives
 * only for that call.
 */
#include "res/LuaWWWLoad.h"

#include "res/LoadLuaByWWW.h"

namespace coil {

std::unique_ptr<LuaWWWLoad> LuaWWWLoad::instance;

LuaWWWLoad& LuaWWWLoad::Instance() {
  if (!instance) instance.reset(new LuaWWWLoad());
  return *instance;
}

std::optional<std::vector<std::uint8_t>> LuaWWWLoad::StarLoad(const std::string& path) {
  LoadLuaByWWW download(path);
  return download.StarLoad();
}

}  // namespace coil
