#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace coil {

// The manifest of all resource packages: every package by its lower-case
// name with the packages it depends on. It is the first asset of the
// package "res" (kind "PackageManifest"); its JSON form is
//
//   {"format": 1, "packages": [{"name": "prefabs/ui", "dependencies": ["common"]}, ...]}
//
// with direct dependencies; GetAllDependencies follows them through.
class PackageManifest : public Asset {
public:
  static constexpr std::string_view kKind = "PackageManifest";
  static constexpr int kFormat = 1;

  struct Package {
    std::string name;
    std::vector<std::string> dependencies;
  };

  // Names are lower-cased; a dependency cycle is cut where it closes.
  PackageManifest(std::string name, std::vector<Package> packages);

  static std::shared_ptr<PackageManifest> Read(std::string name, std::span<const std::uint8_t> json,
                                               std::string& error);
  std::string ToJson() const;

  // Makes the kind readable from packages (idempotent).
  static void RegisterReader();

  const std::vector<Package>& Packages() const { return m_packages; }
  std::vector<std::string> GetAllAssetBundles() const;
  bool Has(std::string_view package) const;
  // Every package that package needs, directly or through others, each
  // once, dependencies before what depends on them; empty for an unknown
  // package. Case-insensitive.
  const std::vector<std::string>& GetAllDependencies(std::string_view package) const;
  const std::vector<std::string>& GetDirectDependencies(std::string_view package) const;

private:
  std::vector<Package> m_packages;
  std::map<std::string, std::size_t, std::less<>> m_index;
  std::vector<std::vector<std::string>> m_allDependencies;
};

}  // namespace coil
