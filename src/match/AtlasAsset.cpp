/*
 * Finds sprites by scanning the list in order, skipping null entries, and appends new ones without
 * checking for duplicates.
 */
#include "match/AtlasAsset.h"

namespace coil::Components {

std::shared_ptr<Sprite> AtlasAsset::GetSpriteByName(std::string_view name) const {
  for (const auto& sprite : spriteList) {
    if (sprite && sprite->Name() == name) return sprite;
  }
  return nullptr;
}

void AtlasAsset::AddSprite(std::shared_ptr<Sprite> sprite) { spriteList.push_back(std::move(sprite)); }

}  // namespace coil::Components
