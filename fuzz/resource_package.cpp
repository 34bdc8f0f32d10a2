// A resource package opened from memory, as a downloaded update is, and
// every asset in it loaded: by asset name (twice: the second load must
// answer the cached asset), and by resource name as references between
// assets resolve. Unloading with destruction must leave nothing loadable.

#include <cstdint>
#include <string>
#include <vector>

#include "app/NativeBindings.h"
#include "engine/EngineLog.h"
#include "engine/assets/AssetKind.h"
#include "res/PackageManifest.h"
#include "res/ResourcePackage.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  coil::EngineLog::SetDefaultSinkEnabled(false);
  // Templates name the classes of every subsystem.
  coil::RegisterAllComponents();
  coil::PackageManifest::RegisterReader();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using coil::ResourcePackage;
  std::string error;
  const std::shared_ptr<ResourcePackage> package =
      ResourcePackage::OpenMemory(std::vector<std::uint8_t>(data, data + size), error);
  if (!package) {
    COIL_FUZZ_CHECK(!error.empty(), "a package that does not open must say why");
    return 0;
  }
  const std::vector<std::string> names = package->GetAllAssetNames();
  for (const std::string& name : names) {
    COIL_FUZZ_CHECK(package->Contains(name), "the package does not contain its own asset \"" + name + "\"");
    const std::shared_ptr<coil::Asset> asset = package->LoadAsset(name);
    if (asset) {
      COIL_FUZZ_CHECK(package->LoadAsset(name) == asset, "a second load of \"" + name + "\" read it again");
    }
  }
  for (const ResourcePackage::AssetEntry& entry : package->Assets()) {
    if (const auto kind = coil::AssetKindFromName(entry.kind)) package->LoadByResource(*kind, entry.resource, nullptr);
  }
  package->Unload(true);
  COIL_FUZZ_CHECK(package->LoadedCount() == 0, "an unloaded package still holds assets");
  for (const std::string& name : names) {
    COIL_FUZZ_CHECK(package->LoadAsset(name) == nullptr, "an unloaded package still loads \"" + name + "\"");
  }
  return 0;
}
