#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace coil::Components {

// The component on an atlas template's root: a list of sprites filled by the
// template (field "spriteList", resource names of sprites), looked up by
// sprite name.
class AtlasAsset : public Component {
public:
  std::vector<std::shared_ptr<Sprite>> spriteList;

  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return spriteList; }
  int Count() const { return static_cast<int>(spriteList.size()); }

  // The first sprite whose name equals name exactly, or null.
  std::shared_ptr<Sprite> GetSpriteByName(std::string_view name) const;
  void AddSprite(std::shared_ptr<Sprite> sprite);
};

}  // namespace coil::Components
