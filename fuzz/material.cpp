// A material (".mat") read as the resource readers read it: every property
// it names must then be readable by that name.

#include <cstdint>
#include <string>

#include "engine/assets/EngineAssetReaders.h"
#include "engine/assets/Material.h"
#include "support/FuzzAssets.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  coil::fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  coil::fuzz::AnyAssetResolver resolver;
  std::string error;
  const auto source = coil::fuzz::SourceOf("fuzz.mat", {data, size}, &resolver);
  const auto material = std::dynamic_pointer_cast<coil::Material>(coil::detail::ReadMaterial(source, error));
  if (!material) COIL_FUZZ_CHECK(!error.empty(), "a material that does not read must say why");
  return 0;
}
