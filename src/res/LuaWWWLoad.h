#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace coil {

// Entry point of remote script fetches: each call makes a fresh download, so
// every script carries its own time stamp. Main thread only.
class LuaWWWLoad {
public:
  static LuaWWWLoad& Instance();

  // The body fetched from path (after its retries), or none.
  std::optional<std::vector<std::uint8_t>> StarLoad(const std::string& path);

private:
  LuaWWWLoad() = default;
  static std::unique_ptr<LuaWWWLoad> instance;
};

}  // namespace coil
