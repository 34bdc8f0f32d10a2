#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace coil {

// Builds resource packages and their manifest package "res" from a folder
// laid out like the built-in resources (see docs/resource-packages.md):
// the packages a layout file describes, plus one package per folder below
// each name prefix ("prefabs/" unless the layout says otherwise). Assets in
// no package stay built-in resources and are only reported.
class PackageBuilder {
public:
  struct Result {
    std::size_t packages = 0;
    std::size_t assets = 0;
    // Resource names of the assets that no package holds.
    std::vector<std::string> unpackaged;
  };

  // The layout is layoutFile, else source/packages.json when present.
  // Throws std::runtime_error with a message naming the fault.
  static Result Build(const std::filesystem::path& source, const std::filesystem::path& output,
                      const std::optional<std::filesystem::path>& layoutFile);
};

}  // namespace coil
