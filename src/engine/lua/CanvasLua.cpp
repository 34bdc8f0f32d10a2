/*
 * Makes canvases available to scripts, with their drawing order, their scale, their camera and the
 * mode that decides where they draw. The class and the enumeration of its modes are registered
 * together, since renderMode takes its values from that enumeration.
 */
#include "bind/Bind.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindCanvas(Script::Binder& b) {
  b.Class<Canvas>("Canvas", "The root of a piece of user interface.")
      .Base<Component>()
      .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder, "Canvases draw in increasing order.")
      .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor,
                "Canvas units to screen pixels; a canvas scaler sets it.")
      .Property("renderMode", &Canvas::Mode, &Canvas::SetMode, "Where the canvas draws (Canvas.RenderMode).")
      .Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera,
                "The camera of a ScreenSpaceCamera or WorldSpace canvas, or nil.");
  // The strings are the names scripts use, so renaming one breaks scripts even though the C++
  // still compiles. A new render mode needs a line here before scripts can name it.
  b.Enum<Canvas::RenderMode>("Canvas.RenderMode", "Where a canvas draws.")
      .Value("ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay, "Over everything, in screen pixels.")
      .Value("ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera, "In front of its camera.")
      .Value("WorldSpace", Canvas::RenderMode::WorldSpace, "In the world, like a sprite.");
}

}  // namespace coil::Lua
