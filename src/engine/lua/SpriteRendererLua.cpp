#include "bind/Bind.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/SpriteRenderer.h"
#include "engine/lua/EngineBasicsBindings.h"

namespace coil::Lua {

void BindRenderers(Script::Binder& b) {
  b.Class<SpriteRenderer>("SpriteRenderer", "Draws a sprite at its node, tinted and optionally mirrored.")
      .Base<Component>()
      .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite, "The sprite, or nil.")
      .Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor, "The tint, alpha included.")
      .Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX, "Mirrored left to right.")
      .Property("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY, "Mirrored top to bottom.")
      .Property("sortingOrder", &SpriteRenderer::SortingOrder, &SpriteRenderer::SetSortingOrder,
                "Sprites draw in increasing order.");

  b.Class<Canvas>("Canvas", "The root of a piece of user interface.")
      .Base<Component>()
      .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder, "Canvases draw in increasing order.")
      .Property("renderMode", &Canvas::Mode, &Canvas::SetMode, "Where the canvas draws (Canvas.RenderMode).")
      .Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera,
                "The camera of a ScreenSpaceCamera or WorldSpace canvas, or nil.");
  b.Enum<Canvas::RenderMode>("Canvas.RenderMode", "Where a canvas draws.")
      .Value("ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay, "Over everything, in screen pixels.")
      .Value("ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera, "In front of its camera.")
      .Value("WorldSpace", Canvas::RenderMode::WorldSpace, "In the world, like a sprite.");
}

}  // namespace coil::Lua
