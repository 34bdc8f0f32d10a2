#include "ui/ScreenCorner.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace coil {

Rect PlaceInScreenCorner(Node& control, ScreenCorner corner) {
  const Input& input = control.GetEngine().GetInput();
  const int half = input.ScreenWidth() / 2;
  const auto height = static_cast<float>(input.ScreenHeight());
  return corner == ScreenCorner::Left ? Rect(0.0f, 0.0f, static_cast<float>(half), height)
                                      : Rect(static_cast<float>(half), 0.0f, static_cast<float>(half), height);
}

}  // namespace coil
