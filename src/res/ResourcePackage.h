#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetResolver.h"

struct zip;

namespace coil {

// A resource package: a ZIP archive of asset files with a listing
// ("coil-package.json") that names every asset, its kind, the resource
// name it was made from and whether a settings file travels with it (see
// docs/resource-packages.md). Opened from a file (read in place, entry by
// entry) or from bytes in memory.
//
// Each asset is read once; the package keeps what it loaded until it is
// unloaded. Unload(true) also destroys those assets: they are marked
// destroyed (AssetLifetime), so every engine object that holds one answers
// none. Unload(false) only lets them go; whoever holds them keeps them.
// Main thread only.
class ResourcePackage {
public:
  static constexpr std::string_view kListingEntry = "coil-package.json";
  static constexpr int kFormat = 1;
  static constexpr std::uint64_t kDefaultMaxEntrySize = std::uint64_t{256} << 20;

  struct AssetEntry {
    // The asset name inside the package ("assets/resources/prefabs/ui/login.prefab").
    std::string name;
    // The kind's name ("NodeTemplate", "Sprite", "PackageManifest", ...).
    std::string kind;
    // The resource name the asset was made from ("Prefabs/UI/Login");
    // references from other assets use it.
    std::string resource;
    // A settings entry "<name>.json" exists.
    bool settings = false;
  };

  // The most bytes one entry (an asset, its settings, the listing) may
  // hold; an entry that records more, or that holds more or fewer bytes
  // than it records, fails to load (logged) and nothing else does. Bounds
  // the memory and time a damaged or hostile package costs.
  static std::uint64_t MaxEntrySize();
  static void SetMaxEntrySize(std::uint64_t bytes);

  // Null with a message in error for a missing, unreadable or malformed package.
  static std::shared_ptr<ResourcePackage> OpenFile(const std::string& path, std::string& error);
  static std::shared_ptr<ResourcePackage> OpenMemory(std::vector<std::uint8_t> bytes, std::string& error);

  ~ResourcePackage();
  ResourcePackage(const ResourcePackage&) = delete;
  ResourcePackage& operator=(const ResourcePackage&) = delete;

  // The package name recorded in the listing (lower case).
  const std::string& Name() const { return m_name; }
  // The asset names in listing order (the first one is the package's main asset).
  std::vector<std::string> GetAllAssetNames() const;
  const std::vector<AssetEntry>& Assets() const { return m_assets; }
  // Asset names compare case-insensitively.
  bool Contains(std::string_view assetName) const;

  // The asset of that name, read on first use; references it makes resolve
  // in this package first (by resource name), then through fallback. Null
  // for an unknown name, after Unload, or for an unreadable entry (logged).
  std::shared_ptr<Asset> LoadAsset(std::string_view assetName, AssetResolver* fallback = nullptr);
  // The asset made from a resource name, for references: an asset listed
  // with that resource name and kind (a sprite's texture for a texture).
  std::shared_ptr<Asset> LoadByResource(AssetKind kind, std::string_view resourceName, AssetResolver* fallback);

  // Closes the package; with unloadAllLoadedObjects also destroys the assets
  // loaded from it. Later loads answer null.
  void Unload(bool unloadAllLoadedObjects);
  bool IsUnloaded() const { return m_archive == nullptr; }
  std::size_t LoadedCount() const { return m_loaded.size(); }

private:
  ResourcePackage() = default;
  static std::shared_ptr<ResourcePackage> Open(zip* archive, std::vector<std::uint8_t> memory, std::string& error);
  bool ReadEntry(std::string_view entry, std::vector<std::uint8_t>& bytes, std::string& error) const;
  bool ReadListing(std::string& error);
  const AssetEntry* Find(std::string_view assetName) const;
  std::shared_ptr<Asset> LoadEntry(const AssetEntry& entry, AssetResolver* fallback);

  zip* m_archive = nullptr;
  std::vector<std::uint8_t> m_memory;
  std::string m_name;
  std::vector<AssetEntry> m_assets;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> m_loaded;
  std::vector<std::string> m_reading;
};

}  // namespace coil
