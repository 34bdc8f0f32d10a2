#pragma once

#include <memory>

#include "engine/Asset.h"

namespace coil {

// Destroyed assets. Assets are shared, so destroying one (a resource package
// unloaded with its loaded objects) cannot free it under its holders;
// instead it is marked here, and everything that checks (engine objects
// handed to scripts, and through them every script reference) sees it gone.
// The mark follows the asset, not its address: an address reused by a new
// asset is not marked. Main thread only.
class AssetLifetime {
public:
  static void MarkDestroyed(const std::shared_ptr<const Asset>& asset);
  static bool IsDestroyed(const std::shared_ptr<const Asset>& asset);
  // Marked assets still held somewhere (for tests and diagnostics).
  static std::size_t DestroyedCount();
};

}  // namespace coil
