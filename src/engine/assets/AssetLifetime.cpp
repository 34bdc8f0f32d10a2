/*
 * Records destroyed assets by address together with a weak pointer, which tells the marked asset
 * from a later one at the same address without keeping it alive.
 */
#include "engine/assets/AssetLifetime.h"

#include <unordered_map>

namespace coil {
namespace {

struct Marks {
  std::unordered_map<const Asset*, std::weak_ptr<const Asset>> byAddress;
  std::size_t purgeAt = 64;
};

Marks& Current() {
  static Marks marks;
  return marks;
}

// Compares control blocks rather than pointers, which also works once the weak pointer has
// expired.
bool SameOwner(const std::weak_ptr<const Asset>& a, const std::shared_ptr<const Asset>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

void PurgeFreed(Marks& marks) {
  std::erase_if(marks.byAddress, [](const auto& entry) { return entry.second.expired(); });
  // Doubling spreads out the cost of purging: with 100 marks left, the next sweep comes at 200.
  marks.purgeAt = std::max<std::size_t>(64, marks.byAddress.size() * 2);
}

}  // namespace

void AssetLifetime::MarkDestroyed(const std::shared_ptr<const Asset>& asset) {
  if (!asset) return;
  Marks& marks = Current();
  // Overwrites a stale mark left by a freed asset at this address.
  marks.byAddress.insert_or_assign(asset.get(), std::weak_ptr<const Asset>(asset));
  if (marks.byAddress.size() >= marks.purgeAt) PurgeFreed(marks);
}

bool AssetLifetime::IsDestroyed(const std::shared_ptr<const Asset>& asset) {
  if (!asset) return false;
  Marks& marks = Current();
  const auto found = marks.byAddress.find(asset.get());
  return found != marks.byAddress.end() && SameOwner(found->second, asset);
}

std::size_t AssetLifetime::DestroyedCount() {
  Marks& marks = Current();
  PurgeFreed(marks);
  return marks.byAddress.size();
}

}  // namespace coil
