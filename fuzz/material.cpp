// A material (".mat") read as the resource readers read it.

#include <cstdint>
#include "engine/assets/EngineAssetReaders.h"
#include "support/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  coil::fuzz::ReadInput(&coil::detail::ReadMaterial, "fuzz.mat", {data, size});
  return 0;
}
