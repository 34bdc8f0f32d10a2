#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Texture.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetResolver.h"

namespace coil {

// What a reader gets: one file (from a folder or a package) and the context
// it is read in.
struct AssetSource {
  // The asset's name: the last step of its resource name ("12").
  std::string name;
  // The resource name, for messages ("Atlas/SnakeEmot/12").
  std::string resourceName;
  // The file or entry name with its extension, which tells the format.
  std::string fileName;
  // The file on disk; empty inside a package.
  std::string filePath;
  std::span<const std::uint8_t> bytes;
  // The settings file beside it ("head.png.json"), empty when none.
  std::span<const std::uint8_t> settings;
  // Finds referenced assets; null when references cannot be resolved.
  AssetResolver* resolver = nullptr;
  // A texture already decoded from the same file, for sprites.
  std::shared_ptr<Texture> texture;
};

// Readers of asset files by kind name ("Sprite", "NodeTemplate", and kinds
// that other layers add, such as a package manifest). The engine's kinds are
// registered on first use. Main thread only.
class AssetReaders {
public:
  // Answers the asset, or null with a message in error.
  using Reader = std::function<std::shared_ptr<Asset>(const AssetSource& source, std::string& error)>;

  // Registers or replaces the reader of a kind.
  static void Register(std::string_view kind, Reader reader);
  static bool Has(std::string_view kind);
  static std::shared_ptr<Asset> Read(std::string_view kind, const AssetSource& source, std::string& error);
  static std::shared_ptr<Asset> Read(AssetKind kind, const AssetSource& source, std::string& error) {
    return Read(AssetKindName(kind), source, error);
  }
};

}  // namespace coil
