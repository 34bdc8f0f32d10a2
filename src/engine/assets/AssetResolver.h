#pragma once

#include <memory>
#include <string_view>

#include "engine/Asset.h"
#include "engine/assets/AssetKind.h"

namespace coil {

// Finds the assets that other assets refer to by resource name (a template's
// sprite, a clip's frames, a material's textures) while they are read.
class AssetResolver {
public:
  virtual ~AssetResolver() = default;

  // The asset of that kind and resource name, or null.
  virtual std::shared_ptr<Asset> Resolve(AssetKind kind, std::string_view name) = 0;

  template <class T>
  std::shared_ptr<T> ResolveAs(AssetKind kind, std::string_view name) {
    return std::dynamic_pointer_cast<T>(Resolve(kind, name));
  }
};

}  // namespace coil
