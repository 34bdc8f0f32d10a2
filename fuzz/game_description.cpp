// A game folder's description (game.json) parsed as the coil executable
// parses it: a description that parses names a script module that cannot
// step out of LuaScripts/, and hands the scripts options that are a JSON
// object; one that does not parse says why in one line.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/GameDescription.h"
#include "support/FuzzSupport.h"

namespace {

bool IsSafeModuleName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.back() == '.' || name.find("..") != std::string_view::npos) {
    return false;
  }
  for (const char c : name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word && c != '.') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<coil::GameDescription> game = coil::GameDescription::Parse(text, error);
  if (!game) {
    COIL_FUZZ_CHECK(!error.empty(), "a description that does not parse must say why");
    COIL_FUZZ_CHECK(error.find_first_of("\r\n") == std::string::npos, "the error is more than one line: " + error);
    return 0;
  }
  COIL_FUZZ_CHECK(!game->name.empty(), "a game needs a name");
  COIL_FUZZ_CHECK(IsSafeModuleName(game->entry), "the entry \"" + game->entry + "\" is no plain module name");
  rapidjson::Document options;
  options.Parse<rapidjson::kParseIterativeFlag>(game->optionsJson.data(), game->optionsJson.size());
  COIL_FUZZ_CHECK(!options.HasParseError() && options.IsObject(),
                  "the options handed to the scripts are not a JSON object: " + game->optionsJson);
  return 0;
}
