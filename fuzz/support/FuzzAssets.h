#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/AssetReaders.h"
#include "engine/assets/AssetResolver.h"

namespace coil::fuzz {

// Answers a small asset of the asked kind for every reference, so that the
// readers take their paths for found references; names that start with
// "missing" find nothing, for the other paths.
class AnyAssetResolver : public AssetResolver {
public:
  std::shared_ptr<Asset> Resolve(AssetKind kind, std::string_view name) override;
};

// The source of an asset file named fileName ("fuzz.prefab") with the input as its bytes.
AssetSource SourceOf(std::string fileName, std::span<const std::uint8_t> bytes, AssetResolver* resolver);

// The engine's log stays quiet: readers log every fault they find.
void QuietEngineLog();

}  // namespace coil::fuzz
