#include "engine/assets/AssetMemory.h"

#include "engine/assets/BuiltinResources.h"

namespace coil {
namespace {

std::function<void()>& Collector() {
  static std::function<void()> collector;
  return collector;
}

}  // namespace

std::size_t AssetMemory::ReleaseUnusedAssets() { return BuiltinResources::Instance().ReleaseUnused(); }

void AssetMemory::CollectGarbage() {
  // A copy, so that a collector may replace itself.
  if (auto collector = Collector()) collector();
}

void AssetMemory::SetGarbageCollector(std::function<void()> collector) { Collector() = std::move(collector); }

}  // namespace coil
