/*
 * Registers the camera with the script binder: the size of its view, its viewport, how it clears,
 * when it draws, and the conversions between world, viewport and screen points. The members are
 * plain pointers to Camera's own methods, so limits and fallbacks are kept there and not here. A
 * property given only a getter can be read by scripts but not assigned.
 */
#include "bind/Bind.h"
#include "engine/Camera.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindCamera(Script::Binder& b) {
  // An orthographicSize of 5 shows 10 world units from bottom to top, and with an aspect of 2 it
  // shows 20 from left to right. An assigned aspect stays until ResetAspect, even if the pixel
  // rectangle changes shape in the meantime. Code that places things by pixel must choose between
  // pixelRect and screenRect, because they describe different surfaces once a target texture is
  // set. The static main can be nil, so scripts have to test it before use.
  b.Class<Camera>("Camera", "An orthographic camera looking along +z from its node.")
      .Base<Component>()
      .StaticProperty("main", &Camera::Main, "The enabled camera marked main (else the first enabled one), or nil.")
      .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize,
                "Half the height of the view in world units; positive.")
      .Property("aspect", &Camera::Aspect, &Camera::SetAspect, "Width over height; the pixel rectangle's until set.")
      .Method("ResetAspect", &Camera::ResetAspect, "The aspect follows the pixel rectangle again.")
      .Property("rect", &Camera::ViewportRect, &Camera::SetViewportRect,
                "The normalised rectangle of the screen the camera draws into.")
      .Property("pixelRect", &Camera::PixelRect,
                "The viewport rectangle in the pixels it draws into: the screen's, or the target texture's.")
      .Property("screenRect", &Camera::ScreenRect,
                "The viewport rectangle in screen pixels; screen points of a camera with a target texture map onto it.")
      .Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor, "The clear colour.")
      .Property("clearsBackground", &Camera::ClearsBackground, &Camera::SetClearsBackground,
                "Whether the camera clears its viewport before drawing.")
      .Property("depth", &Camera::Depth, &Camera::SetDepth, "Cameras draw in increasing depth.")
      .Property("isMain", &Camera::IsMain, &Camera::SetMain, "Marked as the main camera.")
      .Property("targetTexture", &Camera::TargetTexture, &Camera::SetTargetTexture,
                "The RenderTexture it draws the world into instead of the screen, or nil.")
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint, "A world point in viewport coordinates.",
              Script::Params{"world"})
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint, "A viewport point in world coordinates.",
              Script::Params{"viewport"})
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint, "A world point in screen pixels.",
              Script::Params{"world"})
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint, "A screen point in world coordinates.",
              Script::Params{"screen"});
}

}  // namespace coil::Lua
