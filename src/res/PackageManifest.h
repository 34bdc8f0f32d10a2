#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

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

  // Names are lower-cased. A manifest made here may hold a dependency
  // cycle, which the load order cuts where it closes; Read refuses one.
  PackageManifest(std::string name, std::vector<Package> packages);

  // Null with a message in error for malformed JSON or a dependency cycle.
  static std::shared_ptr<PackageManifest> Read(std::string name, std::span<const std::uint8_t> text,
                                               std::string& error);
  std::string ToJson() const;

  // Makes the kind readable from packages (idempotent).
  static void RegisterReader();

  const std::vector<Package>& Packages() const { return m_packages; }
  std::vector<std::string> GetAllAssetBundles() const;
  bool Has(std::string_view package) const;
  // Every package that package needs, directly or through others, each
  // once, dependencies before what depends on them (depth first through
  // the listed order); empty for an unknown package. Case-insensitive.
  // Computed on each call in time and memory linear in the answer.
  std::vector<std::string> GetAllDependencies(std::string_view package) const;
  const std::vector<std::string>& GetDirectDependencies(std::string_view package) const;

private:
  using Node = std::size_t;

  // The first dependency cycle, as "a -> b -> a"; empty when there is none.
  std::string FindCycle() const;
  const std::string& NameOf(Node node) const;
  std::size_t NodeCount() const;

  std::vector<Package> m_packages;
  std::map<std::string, Node, std::less<>> m_index;
  // The graph by node: 0..packages-1 are the packages in listed order, the
  // rest the dependencies that the manifest names but does not describe.
  // Node n's direct dependencies are m_edges[m_firstEdge[n]] up to
  // m_edges[m_firstEdge[n + 1]]; undescribed ones have none.
  std::vector<std::string> m_undescribed;
  std::vector<std::size_t> m_firstEdge;
  std::vector<Node> m_edges;
};

}  // namespace coil
