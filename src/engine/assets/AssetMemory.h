#pragma once

#include <cstddef>
#include <functional>

namespace coil {

// The engine's release of unused assets and the hook for a full garbage
// collection. Releasing frees the cached built-in assets that nothing else
// holds; the script host installs its environment's full collection as the
// collector, so that script references dropped since are let go first.
// Main thread only.
class AssetMemory {
public:
  // Frees cached assets nobody holds; answers how many were freed.
  static std::size_t ReleaseUnusedAssets();

  // Runs the installed collector, if any.
  static void CollectGarbage();
  // Installs (or, with an empty function, removes) the collector.
  static void SetGarbageCollector(std::function<void()> collector);
};

}  // namespace coil
