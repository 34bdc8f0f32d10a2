#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace coil::Halden {

// The console window and the frame-rate label are laid out like an
// immediate-mode GUI: pixels from the top-left corner of the screen, y down.
// The overlay canvas and the input use pixels from the bottom-left corner,
// y up; these convert between the two.
namespace GuiSpace {

inline Rect ToCanvas(const Rect& gui, float screenHeight) {
  return {gui.x, screenHeight - gui.y - gui.height, gui.width, gui.height};
}

inline Vector2 FromScreen(Vector2 screen, float screenHeight) { return {screen.x, screenHeight - screen.y}; }

// The canvas position of the baseline-left corner of a line of text of
// fontSize pixels, centred vertically in a box of lineHeight pixels whose top
// is at gui.
inline Vector2 TextBaseline(Vector2 gui, float lineHeight, float fontSize, float screenHeight) {
  const float baseline = gui.y + (lineHeight - fontSize) * 0.5f + fontSize * 0.8f;
  return {gui.x, screenHeight - baseline};
}

}  // namespace GuiSpace
}  // namespace coil::Halden
