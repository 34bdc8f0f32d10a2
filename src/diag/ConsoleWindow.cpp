/*
 * Build turns the console's state into a model of rectangles and wrapped lines, and Draw paints
 * that model without looking at the log. Build places the title bar at the top and the toolbar at
 * the bottom, gives the list the space between, then wraps the shown entries to learn their
 * heights. Only with the total height known can it clamp the scroll position, place the thumb and
 * pick the visible rows. Positions stay in GUI space until Draw flips them for the canvas.
 */
#include "diag/ConsoleWindow.h"

#include <algorithm>

#include "diag/GuiSpace.h"

namespace coil::Halden {
namespace {

constexpr Color kWindowColor{0.08f, 0.08f, 0.08f, 0.85f};
constexpr Color kTitleBarColor{0.2f, 0.2f, 0.2f, 0.95f};
constexpr Color kControlColor{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Color kTrackColor{0.15f, 0.15f, 0.15f, 1.0f};
constexpr Color kThumbColor{0.55f, 0.55f, 0.55f, 1.0f};

// Errors and exceptions show their stack trace under the message; an empty
// one adds no blank line.
bool ShowsStackTrace(const Console::Log& log) {
  return (log.type == LogType::Error || log.type == LogType::Exception) && !log.stackTrace.empty();
}

// Rectangles that do not overlap give a zero size, never a negative one.
Rect Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.XMax(), b.XMax());
  const float y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Text wider than the box sticks out equally on both sides, as nothing here shortens it.
void DrawCentred(OverlayCanvas& canvas, std::string_view text, const Rect& box, float size, float screenHeight) {
  const float width = canvas.MeasureText(text, size).x;
  const Vector2 top{box.x + (box.width - width) * 0.5f, box.y};
  canvas.DrawText(GuiSpace::TextBaseline(top, box.height, size, screenHeight), text, Color::White(), size);
}

}  // namespace

ConsoleWindowModel ConsoleWindow::Build(const Console& console, Vector2 screenSize, const OverlayCanvas& measurer,
                                        ConsoleTextLayout& layout) {
  const float margin = static_cast<float>(Console::Margin());
  ConsoleWindowModel model;
  model.title = Console::WindowTitle();
  model.window = console.WindowRect();
  const Rect& window = model.window;
  const Rect& bar = console.TitleBarRect();
  // The bar's rectangle is relative to the window and may be far wider: the default 10000 is cut
  // to the window's 1270.
  model.titleBar = Intersection({window.x + bar.x, window.y + bar.y, bar.width, bar.height}, window);
  if (console.enableDrag) model.dragArea = model.titleBar;

  // The toolbar row at the bottom: "Clear" takes the room the toggle leaves.
  const float left = window.x + margin;
  const float right = window.XMax() - margin;
  const float toolbarY = window.YMax() - margin - kToolbarHeight;
  const Console::GuiContent& collapse = Console::CollapseLabel();
  // The toggle is its box, a margin, the label and a closing margin; Draw places the label by the
  // same first two parts.
  const float toggleWidth = kToggleBoxSize + margin + measurer.MeasureText(collapse.text, kFontSize).x + margin;
  model.collapseToggle = {collapse.text, collapse.tooltip,
                          {std::max(left, right - toggleWidth), toolbarY, std::min(toggleWidth, right - left),
                           kToolbarHeight}};
  model.collapseBox = {model.collapseToggle.rect.x, toolbarY + (kToolbarHeight - kToggleBoxSize) * 0.5f,
                       kToggleBoxSize, kToggleBoxSize};
  model.collapseOn = console.IsCollapse();
  const Console::GuiContent& clear = Console::ClearLabel();
  // In the default window the row runs from x 10 to 1270. A label 80 wide makes the toggle 110, so
  // it starts at 1160 and the button gets 1145. When the toggle fills the row, the button's width
  // is 0.
  model.clearButton = {clear.text, clear.tooltip,
                       {left, toolbarY, std::max(0.0f, model.collapseToggle.rect.x - margin - left), kToolbarHeight}};

  // The scroll view between the title bar and the toolbar, its bar at the right.
  const float listTop = window.y + bar.height + margin;
  // In the default window the list starts at y 30 and the toolbar at 680, which leaves a height of
  // 645.
  model.list = {left, listTop, std::max(0.0f, right - left), std::max(0.0f, toolbarY - margin - listTop)};
  const Rect& list = model.list;
  const float barWidth = std::min(screenSize.x * kScrollBarWidth, list.width);
  const float rowWidth = list.width - barWidth;

  const std::deque<Console::Log>& logs = Console::Logs();
  // Trimming comes before the first Lines call because it may drop the cache and with it the
  // references that Lines returns.
  layout.Trim(logs.size());
  struct Placed {
    std::size_t index;
    float top;
    float height;
  };
  std::vector<Placed> placed;
  float contentHeight = 0.0f;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const Console::Log& log = logs[i];
    // The comparison is with the previous log entry and looks at the message alone, so A A B A
    // shows as A, B, A, and a run keeps the type and trace of its first entry.
    if (model.collapseOn && i > 0 && log.message == logs[i - 1].message) continue;
    std::size_t lineCount = layout.Lines(log.message, rowWidth, kFontSize, measurer).size();
    if (ShowsStackTrace(log)) lineCount += layout.Lines(log.stackTrace, rowWidth, kFontSize, measurer).size();
    // Lines returns at least one line, so a row is at least 24 high and the tops strictly
    // increase, which the binary search below relies on.
    const float height = static_cast<float>(lineCount) * kLineHeight;
    placed.push_back({i, contentHeight, height});
    contentHeight += height;
  }
  model.shownCount = placed.size();
  model.contentHeight = contentHeight;
  model.maxScroll = std::max(0.0f, contentHeight - list.height);
  // The clamped value goes into the model only; the console's stored position may lie beyond the
  // end and still shows the last rows.
  model.scrollPosition = {0.0f, std::clamp(console.ScrollPosition().y, 0.0f, model.maxScroll)};
  const float scroll = model.scrollPosition.y;

  model.scrollBar = {list.XMax() - barWidth, list.y, barWidth, list.height};
  // The thumb's height follows the screen width, not the amount of content: 128 on a screen 1280
  // wide, or less in a shorter list.
  const float thumbHeight = std::min(screenSize.x * kScrollThumbHeight, list.height);
  const float travel = list.height - thumbHeight;
  // With a list of 645 and a thumb of 128 the travel is 517, so scrolling half of maxScroll puts
  // the thumb 258.5 below the top. Content that fits has a maxScroll of 0 and must not reach the
  // division.
  const float thumbTop = list.y + (model.maxScroll > 0.0f ? travel * scroll / model.maxScroll : 0.0f);
  model.scrollThumb = {model.scrollBar.x, thumbTop, barWidth, thumbHeight};

  // Only rows that reach into the view are spelt out; placed is in order, so
  // the first visible row is found by binary search.
  auto first = std::partition_point(placed.begin(), placed.end(),
                                    [&](const Placed& p) { return p.top + p.height <= scroll; });
  // At scroll 60 with rows of 24, the row from 24 to 48 is skipped and the one from 48 to 72 comes
  // first, starting 12 above the view.
  for (auto it = first; it != placed.end() && it->top < scroll + list.height; ++it) {
    const Console::Log& log = logs[it->index];
    const Color color = Console::LogTypeColor(log.type);
    ConsoleWindowRow row{it->index, log.message, color, {list.x, list.y + it->top - scroll, rowWidth, it->height}};
    float lineTop = row.rect.y;
    const auto addLines = [&](const std::vector<std::string>& lines) {
      for (const std::string& line : lines) {
        // Draw sets no clip region, so a line that crosses the view's edge is left out whole
        // instead of running over the title bar or toolbar.
        if (lineTop >= list.y && lineTop + kLineHeight <= list.YMax()) {
          model.lines.push_back({line, color, {list.x, lineTop}});
        }
        lineTop += kLineHeight;
      }
    };
    // The lambda advances lineTop across calls, so the trace's lines continue right below the
    // message's.
    addLines(layout.Lines(log.message, rowWidth, kFontSize, measurer));
    if (ShowsStackTrace(log)) {
      row.text += '\n';
      row.text += log.stackTrace;
      addLines(layout.Lines(log.stackTrace, rowWidth, kFontSize, measurer));
    }
    model.rows.push_back(std::move(row));
  }
  return model;
}

void ConsoleWindow::Draw(const ConsoleWindowModel& model, OverlayCanvas& canvas) {
  const float height = canvas.Size().y;
  const auto fill = [&](const Rect& gui, const Color& color) {
    // Parts that the layout squeezed to nothing are skipped here.
    if (gui.width > 0.0f && gui.height > 0.0f) canvas.FillRect(GuiSpace::ToCanvas(gui, height), color);
  };

  // Painting goes from back to front, so the window's background has to come first.
  fill(model.window, kWindowColor);
  fill(model.titleBar, kTitleBarColor);
  DrawCentred(canvas, model.title, model.titleBar, kTitleFontSize, height);

  for (const ConsoleWindowLine& line : model.lines) {
    canvas.DrawText(GuiSpace::TextBaseline(line.topLeft, kLineHeight, kFontSize, height), line.text, line.color,
                    kFontSize);
  }
  fill(model.scrollBar, kTrackColor);
  fill(model.scrollThumb, kThumbColor);

  // After the list the text is white again.
  fill(model.clearButton.rect, kControlColor);
  DrawCentred(canvas, model.clearButton.text, model.clearButton.rect, kFontSize, height);
  fill(model.collapseBox, kControlColor);
  if (model.collapseOn) {
    const Rect& box = model.collapseBox;
    // An inset of 4 on each side leaves a 12 by 12 mark in the box of 20.
    fill({box.x + 4.0f, box.y + 4.0f, box.width - 8.0f, box.height - 8.0f}, Color::White());
  }
  const Rect& toggle = model.collapseToggle.rect;
  const float labelLeft = toggle.x + kToggleBoxSize + static_cast<float>(Console::Margin());
  canvas.DrawText(GuiSpace::TextBaseline({labelLeft, toggle.y}, toggle.height, kFontSize, height),
                  model.collapseToggle.text, Color::White(), kFontSize);
}

}  // namespace coil::Halden
