#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace coil {

// Writes a resource package (see ResourcePackage and
// docs/resource-packages.md): the listing first, then every asset under its
// asset name and its settings under "<name>.json". Entries carry the fixed
// date of Coil's archives, so the same input gives the same bytes.
class ResourcePackageWriter {
public:
  explicit ResourcePackageWriter(std::string packageName);

  // False with a message for an empty, unsafe or repeated asset name or an
  // empty kind.
  bool AddAsset(std::string assetName, std::string kind, std::string resourceName, std::vector<std::uint8_t> data,
                std::optional<std::vector<std::uint8_t>> settings, std::string& error);

  std::size_t AssetCount() const { return m_assets.size(); }

  // Writes the package to path (parent folders are made), replacing the
  // file only once the new one is complete.
  bool Write(const std::string& path, std::string& error) const;

private:
  struct Pending {
    std::string name;
    std::string kind;
    std::string resource;
    std::vector<std::uint8_t> data;
    std::optional<std::vector<std::uint8_t>> settings;
  };

  std::string Listing() const;

  std::string m_name;
  std::vector<Pending> m_assets;
};

}  // namespace coil
