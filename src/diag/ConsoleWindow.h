#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "diag/Console.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace coil::Halden {

// One entry of the list as shown: its text (message, and for errors and
// exceptions with a stack trace a newline and the trace) in its severity's
// colour.
struct ConsoleWindowRow {
  std::size_t logIndex = 0;
  std::string text;
  Color color;
  Rect rect;
};

// One wrapped line of text that lies wholly inside the list's view.
struct ConsoleWindowLine {
  std::string text;
  Color color;
  Vector2 topLeft;
};

struct ConsoleWindowControl {
  std::string_view text;
  std::string_view tooltip;
  Rect rect;
};

// What the console window shows, in GUI space (pixels from the top-left
// corner of the screen, y down).
struct ConsoleWindowModel {
  std::string_view title;
  Rect window;
  Rect titleBar;
  // Where a press starts a drag of the window; empty unless dragging is enabled.
  Rect dragArea;
  // The scroll view: the list's viewport, the height of all its rows, and the
  // scroll position clamped to [0, maxScroll].
  Rect list;
  float contentHeight = 0.0f;
  float maxScroll = 0.0f;
  Vector2 scrollPosition;
  Rect scrollBar;
  Rect scrollThumb;
  // Entries left after collapsing, and those of them that reach into the view.
  std::size_t shownCount = 0;
  std::vector<ConsoleWindowRow> rows;
  std::vector<ConsoleWindowLine> lines;
  ConsoleWindowControl clearButton;
  ConsoleWindowControl collapseToggle;
  Rect collapseBox;
  bool collapseOn = false;
};

// Lays out and draws the console window. The layout is a pure function of
// the console's state and the screen size (text is measured with the canvas
// that will draw it); drawing uses only the overlay canvas primitives.
class ConsoleWindow {
public:
  static constexpr float kFontSize = 20.0f;
  static constexpr float kLineHeight = 24.0f;
  static constexpr float kTitleFontSize = 16.0f;
  static constexpr float kToolbarHeight = 30.0f;
  static constexpr float kToggleBoxSize = 20.0f;
  // Scroll bar width and thumb height, as fractions of the screen width.
  static constexpr float kScrollBarWidth = 0.05f;
  static constexpr float kScrollThumbHeight = 0.1f;

  static ConsoleWindowModel Build(const Console& console, Vector2 screenSize, const OverlayCanvas& measurer,
                                  ConsoleTextLayout& layout);
  static void Draw(const ConsoleWindowModel& model, OverlayCanvas& canvas);
};

}  // namespace coil::Halden
