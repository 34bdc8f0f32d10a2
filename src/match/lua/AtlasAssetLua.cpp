/*
 * Exposes the atlas component to scripts through one chain of calls on the binder.
 */
#include "bind/Bind.h"
#include "engine/Sprite.h"
#include "match/AtlasAsset.h"
#include "match/lua/MatchBindings.h"

namespace coil::Lua {

void BindAtlasAsset(Script::Binder& b) {
  using Components::AtlasAsset;
  // Reading spriteList gives a copy, so a script's edit counts only once the table is assigned
  // back. AddSprite appends, so GetSpriteByName keeps answering the earlier of two sprites with
  // one name.
  b.Class<AtlasAsset>("Components.AtlasAsset", "The sprites of an atlas template, looked up by name.")
      .Base<Component>()
      .Field("spriteList", &AtlasAsset::spriteList, "The sprites (a copy; assign a table to change them).")
      .Property("sprites", &AtlasAsset::sprites, "The sprites.")
      .Property("Count", &AtlasAsset::Count, "The number of sprites.")
      .Method("GetSpriteByName", &AtlasAsset::GetSpriteByName, "The first sprite of exactly that name, or nil.",
              Script::Params{"name"})
      .Method("AddSprite", &AtlasAsset::AddSprite, "Appends a sprite.", Script::Params{"sprite"});
}

}  // namespace coil::Lua
