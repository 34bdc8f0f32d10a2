// The package manifest (the main asset of the package "res", which arrives
// with downloaded updates). A manifest that reads must answer every
// package's dependencies in an order that loads each one after its own
// dependencies, each once, never the package itself; and its JSON form must
// read back to the same packages.

#include <cstdint>
#include <set>
#include <string>

#include "res/PackageManifest.h"
#include "support/FuzzSupport.h"

namespace {

using coil::PackageManifest;

void CheckOrder(const PackageManifest& manifest, const PackageManifest::Package& package) {
  const std::vector<std::string>& order = manifest.GetAllDependencies(package.name);
  std::set<std::string> loaded;
  for (const std::string& name : order) {
    COIL_FUZZ_CHECK(name != package.name, "\"" + package.name + "\" is among its own dependencies");
    COIL_FUZZ_CHECK(loaded.insert(name).second, "\"" + name + "\" comes twice in the order of \"" + package.name + "\"");
  }
  for (const std::string& direct : manifest.GetDirectDependencies(package.name)) {
    COIL_FUZZ_CHECK(direct == package.name || loaded.contains(direct),
                    "the direct dependency \"" + direct + "\" of \"" + package.name + "\" is not loaded");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto manifest = PackageManifest::Read("manifest", {data, size}, error);
  if (!manifest) {
    COIL_FUZZ_CHECK(!error.empty(), "a manifest that does not read must say why");
    return 0;
  }
  for (const PackageManifest::Package& package : manifest->Packages()) {
    COIL_FUZZ_CHECK(manifest->Has(package.name), "the manifest does not have its own package \"" + package.name + "\"");
    CheckOrder(*manifest, package);
  }
  const std::string json = manifest->ToJson();
  const auto again = PackageManifest::Read("manifest", {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}, error);
  COIL_FUZZ_CHECK(again != nullptr, "the manifest's JSON form does not read: " + error);
  COIL_FUZZ_CHECK(again->Packages().size() == manifest->Packages().size(), "the JSON form lost packages");
  for (std::size_t i = 0; i < again->Packages().size(); ++i) {
    COIL_FUZZ_CHECK(again->Packages()[i].name == manifest->Packages()[i].name &&
                        again->Packages()[i].dependencies == manifest->Packages()[i].dependencies,
                    "the JSON form changed the package \"" + manifest->Packages()[i].name + "\"");
  }
  return 0;
}
