/*
 * Exposes SpriteRenderer to scripts as a Component with five read-write properties, each a getter
 * and setter pair bound straight to the C++ members, so a script's value reaches the setter
 * without a check here.
 */
#include "bind/Bind.h"
#include "engine/SpriteRenderer.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindSpriteRenderer(Script::Binder& b) {
  b.Class<SpriteRenderer>("SpriteRenderer", "Draws a sprite at its node, tinted and optionally mirrored.")
      .Base<Component>()
      .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite, "The sprite, or nil.")
      .Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor, "The tint, alpha included.")
      .Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX, "Mirrored left to right.")
      .Property("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY, "Mirrored top to bottom.")
      .Property("sortingOrder", &SpriteRenderer::SortingOrder, &SpriteRenderer::SetSortingOrder,
                "Sprites draw in increasing order.");
}

}  // namespace coil::Lua
