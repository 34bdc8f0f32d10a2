#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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

// Reads the input as the asset file fileName ("fuzz.prefab") with the
// reader of a kind, references resolving through AnyAssetResolver, with the
// engine's log quiet (readers log every fault they find). A file that does
// not read must say why; null then.
std::shared_ptr<Asset> ReadInput(const AssetReaders::Reader& reader, std::string fileName,
                                 std::span<const std::uint8_t> bytes);

template <class T>
std::shared_ptr<T> ReadInputAs(const AssetReaders::Reader& reader, std::string fileName,
                               std::span<const std::uint8_t> bytes) {
  return std::dynamic_pointer_cast<T>(ReadInput(reader, std::move(fileName), bytes));
}

}  // namespace coil::fuzz
