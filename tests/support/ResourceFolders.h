#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/Texture.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/ImageCodec.h"
#include "support/TempFolder.h"

namespace coil::test {

// A game laid out in a temporary folder, with the application paths pointed
// at it while the object lives:
//
//   game/Resources/     built-in resources
//   game/assets/res/    shipped resource packages
//   data/upd/           the update folder (upd/res/ for its packages)
class ResourceFolders {
public:
  // Creates none of the subfolders. They appear with the first file written into them, so a path
  // from the accessors below may not exist yet.
  ResourceFolders() {
    AppPaths::SetApplicationDataPath((m_root / "game").string());
    AppPaths::SetPersistentDataPath((m_root / "data").string());
    BuiltinResources::Instance().Clear();
  }
  ~ResourceFolders() {
    // The destructor's body runs before m_root is destroyed, so the folder still exists during
    // these two calls.
    BuiltinResources::Instance().Clear();
    AppPaths::Reset();
  }
  ResourceFolders(const ResourceFolders&) = delete;
  ResourceFolders& operator=(const ResourceFolders&) = delete;

  std::filesystem::path Builtin() const { return m_root / "game/Resources"; }
  std::filesystem::path ShippedPackages() const { return m_root / "game/assets/res"; }
  std::filesystem::path Update() const { return m_root / "data/upd"; }
  std::filesystem::path UpdatePackages() const { return m_root / "data/upd/res"; }
  std::filesystem::path Root() const { return m_root.Path(); }

  std::filesystem::path WriteBuiltin(std::string_view relative, std::string_view content) const {
    return m_root.Write("game/Resources/" + std::string(relative), content);
  }
  std::filesystem::path WriteUpdate(std::string_view relative, std::string_view content) const {
    return m_root.Write("data/upd/" + std::string(relative), content);
  }
  // Takes a path from the root, so the caller names the game/ or data/ part as well.
  std::filesystem::path Write(std::string_view relative, std::string_view content) const {
    return m_root.Write(relative, content);
  }

  // A width x height PNG of one colour below the root.
  std::filesystem::path WritePng(std::string_view relative, int width, int height,
                                 Color32 color = {255, 0, 0, 255}) const {
    const auto path = m_root / relative;
    // The image does not go through TempFolder::Write, which would create the parent folders, so
    // they are made here.
    std::filesystem::create_directories(path.parent_path());
    Texture texture("png", width, height);
    std::vector<Color32> pixels(static_cast<std::size_t>(width * height), color);
    texture.SetAllPixels32(pixels);
    std::string error;
    // A failed save throws, which stops the test here and not later at a missing file.
    if (!ImageCodec::SavePng(texture, path.string(), error)) throw std::runtime_error(error);
    return path;
  }
  std::filesystem::path WriteBuiltinPng(std::string_view relative, int width, int height,
                                        Color32 color = {255, 0, 0, 255}) const {
    return WritePng("game/Resources/" + std::string(relative), width, height, color);
  }

  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    const std::string text = TempFolder::Read(path);
    return {text.begin(), text.end()};
  }

private:
  TempFolder m_root;
};

}  // namespace coil::test
