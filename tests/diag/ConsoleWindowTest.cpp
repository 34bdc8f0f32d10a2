/*
 * Checks the window model that BuildWindow makes from the log entries, the drawing of it and the
 * clicks, drags and scrolls on it. Entries go in through HandleLog or the engine log; Build then
 * lays them out on the fixture's own canvas, while tests of drawing and input show the console and
 * run engine frames. The model works in GUI space with y going down, so points pass through
 * ScreenPoint before they are fed to the input. Its rects tell the tests where to press.
 */
#include "diag/ConsoleWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diag/DiagTestSupport.h"

namespace coil::Halden {
namespace {

using test::RecordingCanvas;

class ConsoleWindowTest : public test::DiagFixture {
protected:
  // The console is made by the base fixture, whose constructor has already run; the reference
  // holds as long as its node is not destroyed.
  ConsoleWindowTest() : canvas(Vector2{kWidth, kHeight}), console(MakeConsole()) {}

  ConsoleWindowModel Build() { return console.BuildWindow(canvas.Size(), canvas); }

  static std::vector<std::string> RowTexts(const ConsoleWindowModel& model) {
    std::vector<std::string> out;
    for (const ConsoleWindowRow& row : model.rows) out.push_back(row.text);
    return out;
  }

  // A press and release of the left mouse button at a GUI-space point, over two frames.
  void Click(Vector2 gui) {
    Input& input = engine->GetInput();
    // The position is set before the button, and press and release get a frame apart, as a click
    // needs the two to be seen in turn.
    input.SetMousePosition(ScreenPoint(gui));
    input.SetMouseButton(0, true);
    engine->RunFrame(0.02);
    input.SetMouseButton(0, false);
    engine->RunFrame(0.02);
  }

  RecordingCanvas canvas;
  Console& console;
};

TEST_F(ConsoleWindowTest, CollapseHidesMessagesEqualToThePreviousOne) {
  for (const char* message : {"A", "A", "B", "A"}) console.HandleLog(message, "", LogType::Log);
  EXPECT_EQ(RowTexts(Build()), (std::vector<std::string>{"A", "A", "B", "A"}));
  // Just neighbours are compared: the last A differs from the B before it and stays. Entries are
  // hidden, not removed, so row 1 still points at log entry 2.
  console.SetCollapse(true);
  const ConsoleWindowModel model = Build();
  EXPECT_EQ(RowTexts(model), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(model.shownCount, 3u);
  EXPECT_EQ(model.rows[1].logIndex, 2u);
  EXPECT_TRUE(model.collapseOn);
}

TEST_F(ConsoleWindowTest, ErrorsAndExceptionsShowTheirStackTraceUnderTheMessage) {
  console.HandleLog("boom", "at F()\nat G()", LogType::Error);
  console.HandleLog("thrown", "at H()", LogType::Exception);
  console.HandleLog("careful", "at W()", LogType::Warning);
  // The trace is shown for errors and exceptions alone; the warning and the assert appear without
  // theirs, and an error that has none gets no empty second line.
  console.HandleLog("asserted", "at A()", LogType::Assert);
  console.HandleLog("untraced", "", LogType::Error);
  const ConsoleWindowModel model = Build();
  EXPECT_EQ(RowTexts(model),
            (std::vector<std::string>{"boom\nat F()\nat G()", "thrown\nat H()", "careful", "asserted", "untraced"}));
  EXPECT_EQ(model.rows[0].color, Color::Red());
  EXPECT_EQ(model.rows[2].color, Console::LogTypeColor(LogType::Warning));
  EXPECT_EQ(model.rows[3].color, Color::White());
  EXPECT_EQ(model.rows[0].rect.height, 3 * ConsoleWindow::kLineHeight);
  EXPECT_EQ(model.rows[1].rect.y, model.rows[0].rect.YMax());

  std::vector<std::string> lines;
  for (const ConsoleWindowLine& line : model.lines) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"boom", "at F()", "at G()", "thrown", "at H()", "careful", "asserted",
                                             "untraced"}));
  EXPECT_EQ(model.rows[4].rect.height, ConsoleWindow::kLineHeight);
  EXPECT_EQ(model.lines[1].topLeft.y, model.lines[0].topLeft.y + ConsoleWindow::kLineHeight);
}

TEST_F(ConsoleWindowTest, LayoutOfTheWindowAndItsControls) {
  console.HandleLog("one", "", LogType::Log);
  const ConsoleWindowModel model = Build();
  EXPECT_EQ(model.title, "Console");
  EXPECT_EQ(model.window, Rect(5, 5, 990, 790));
  EXPECT_EQ(model.titleBar, Rect(5, 5, 990, 20));
  EXPECT_EQ(model.dragArea, Rect());
  EXPECT_EQ(model.clearButton.text, "Clear");
  EXPECT_EQ(model.clearButton.tooltip, Console::ClearLabel().tooltip);
  EXPECT_EQ(model.collapseToggle.text, "Collapse");
  EXPECT_EQ(model.collapseToggle.tooltip, Console::CollapseLabel().tooltip);

  // One toolbar row at the bottom: the button stretched, the toggle as wide as its label.
  EXPECT_EQ(model.clearButton.rect.y, model.collapseToggle.rect.y);
  // The window spans 5 to 995 across and 5 to 795 down; 5 of padding inside gives the 10, the 990
  // and the 790 checked here.
  EXPECT_EQ(model.clearButton.rect.x, 10.0f);
  EXPECT_EQ(model.collapseToggle.rect.XMax(), 990.0f);
  EXPECT_GT(model.clearButton.rect.width, model.collapseToggle.rect.width);
  EXPECT_EQ(model.collapseToggle.rect.YMax(), 790.0f);
  EXPECT_LE(model.list.YMax(), model.clearButton.rect.y);
  EXPECT_GE(model.list.y, model.titleBar.YMax());

  // The scroll bar: 5 % of the screen width wide, its thumb 10 % of it high.
  EXPECT_EQ(model.scrollBar.width, 50.0f);
  EXPECT_EQ(model.scrollThumb.height, 100.0f);
  EXPECT_EQ(model.scrollBar.XMax(), model.list.XMax());
  EXPECT_EQ(model.rows[0].rect.width, model.list.width - 50.0f);

  console.enableDrag = true;
  EXPECT_EQ(Build().dragArea, Rect(5, 5, 990, 20));
}

TEST_F(ConsoleWindowTest, ScrollingShowsOnlyTheRowsInView) {
  for (int i = 0; i < 200; ++i) EngineLog::Info("entry " + std::to_string(i));
  ConsoleWindowModel model = Build();
  // A new entry jumps the view to the end.
  EXPECT_EQ(model.scrollPosition.y, model.maxScroll);
  EXPECT_EQ(model.contentHeight, 200 * ConsoleWindow::kLineHeight);
  EXPECT_EQ(model.maxScroll, model.contentHeight - model.list.height);
  EXPECT_EQ(model.rows.back().text, "entry 199");
  EXPECT_EQ(model.rows.back().rect.YMax(), model.list.YMax());
  EXPECT_EQ(model.scrollThumb.YMax(), model.list.YMax());
  // A window under 800 px high holds far fewer than 200 rows; rows out of view are left out of the
  // model.
  EXPECT_LT(model.rows.size(), 40u);
  // A line is in the model only if it fits wholly between the list's edges.
  for (const ConsoleWindowLine& line : model.lines) {
    EXPECT_GE(line.topLeft.y, model.list.y);
    EXPECT_LE(line.topLeft.y + ConsoleWindow::kLineHeight, model.list.YMax());
  }

  // A position before the start is clamped to 0 in the model.
  console.SetScrollPosition({0, -50});
  model = Build();
  EXPECT_EQ(model.scrollPosition.y, 0.0f);
  EXPECT_EQ(model.rows.front().text, "entry 0");
  EXPECT_EQ(model.scrollThumb.y, model.list.y);

  console.SetScrollPosition({0, 10 * ConsoleWindow::kLineHeight});
  EXPECT_EQ(Build().rows.front().text, "entry 10");
}

TEST_F(ConsoleWindowTest, LongMessagesWrapWithinTheRow) {
  RecordingCanvas narrow(Vector2{400, 800});
  // 390 wide less 5 of padding on both sides is 380; the bar takes 5 % of the 400 px canvas, 20,
  // which leaves 360 for text.
  console.SetWindowRect({5, 5, 390, 790});
  const std::string word = "abcdefghij";  // 100 px at 10 px a byte
  console.HandleLog(word + " " + word + " " + word + " " + word, "", LogType::Log);
  const ConsoleWindowModel model = console.BuildWindow(narrow.Size(), narrow);
  ASSERT_EQ(model.rows.size(), 1u);
  const float width = model.rows[0].rect.width;  // 380 - 20 for the bar
  ASSERT_EQ(width, 360.0f);
  // Three words with two spaces take 320 px and fit into 360; the fourth would make it 430 and
  // moves to the second line.
  ASSERT_EQ(model.lines.size(), 2u);
  EXPECT_EQ(model.lines[0].text, word + " " + word + " " + word);
  EXPECT_EQ(model.lines[1].text, word);
  EXPECT_EQ(model.rows[0].rect.height, 2 * ConsoleWindow::kLineHeight);
}

TEST_F(ConsoleWindowTest, DrawsTheModelWithTheCanvasPrimitives) {
  console.HandleLog("hello", "", LogType::Log);
  console.HandleLog("boom", "at F()", LogType::Error);
  console.SetVisible(true);
  engine->RunFrame(0.02);
  const RecordingCanvas& drawn = renderer.canvas;

  const auto* hello = drawn.FindText("hello");
  const auto* trace = drawn.FindText("at F()");
  const auto* clear = drawn.FindText("Clear");
  const auto* collapse = drawn.FindText("Collapse");
  ASSERT_NE(drawn.FindText("Console"), nullptr);
  ASSERT_NE(hello, nullptr);
  ASSERT_NE(trace, nullptr);
  ASSERT_NE(clear, nullptr);
  ASSERT_NE(collapse, nullptr);
  EXPECT_EQ(hello->size, 20.0f);
  EXPECT_EQ(hello->color, Color::White());
  EXPECT_EQ(trace->color, Color::Red());
  EXPECT_EQ(clear->color, Color::White());
  // Canvas y goes up: later lines and the toolbar are lower on the screen.
  EXPECT_GT(hello->position.y, trace->position.y);
  EXPECT_GT(trace->position.y, clear->position.y);
  EXPECT_EQ(hello->position.x, 10.0f);
  EXPECT_GT(drawn.FindText("Console")->position.y, hello->position.y);

  const ConsoleWindowModel model = console.BuildWindow(drawn.Size(), drawn);
  bool window = false;
  bool thumb = false;
  // Drawn rects are flipped: their y is the canvas height less the lower edge in GUI space. The
  // window keeps its numbers, as 800 - 795 is 5 again.
  for (const auto& fill : drawn.fills) {
    window |= fill.rect == Rect(5, 5, 990, 790);
    thumb |= fill.rect == Rect(model.scrollThumb.x, kHeight - model.scrollThumb.YMax(), 50, 100);
  }
  EXPECT_TRUE(window);
  EXPECT_TRUE(thumb);
}

TEST_F(ConsoleWindowTest, ClearAndCollapseRespondToClicks) {
  for (const char* message : {"A", "A", "B"}) console.HandleLog(message, "", LogType::Log);
  console.SetVisible(true);
  // One model serves the whole test: the toolbar rects stay put while the entries and the collapse
  // state change.
  const ConsoleWindowModel model = Build();

  Click(model.collapseToggle.rect.Center());
  EXPECT_TRUE(console.IsCollapse());
  Click(model.collapseToggle.rect.Center());
  EXPECT_FALSE(console.IsCollapse());

  // Pressed on the button but released elsewhere: no click.
  Input& input = engine->GetInput();
  input.SetMousePosition(ScreenPoint(model.clearButton.rect.Center()));
  input.SetMouseButton(0, true);
  engine->RunFrame(0.02);
  // Moved before the release, so the button goes up over the list and the entries remain.
  input.SetMousePosition(ScreenPoint(model.list.Center()));
  input.SetMouseButton(0, false);
  engine->RunFrame(0.02);
  EXPECT_EQ(Console::Logs().size(), 3u);

  // A tap on a touch screen.
  input.BeginTouch(1, ScreenPoint(model.clearButton.rect.Center()));
  engine->RunFrame(0.02);
  input.EndTouch(1, ScreenPoint(model.clearButton.rect.Center()));
  engine->RunFrame(0.02);
  EXPECT_TRUE(Console::Logs().empty());
}

TEST_F(ConsoleWindowTest, TitleBarDragsTheWindowOnlyWhenEnabled) {
  console.SetVisible(true);
  Input& input = engine->GetInput();
  // Press, move and release are seen in separate frames: the first grabs the title bar, the second
  // moves the window by the difference.
  const auto drag = [&](Vector2 from, Vector2 by) {
    input.SetMousePosition(ScreenPoint(from));
    input.SetMouseButton(0, true);
    engine->RunFrame(0.02);
    input.SetMousePosition(ScreenPoint(from + by));
    engine->RunFrame(0.02);
    input.SetMouseButton(0, false);
    engine->RunFrame(0.02);
  };
  // The title bar covers y 5 to 25, so 10 lies on it.
  const Vector2 onTitle{500, 10};
  drag(onTitle, {30, 40});
  EXPECT_EQ(console.WindowRect(), Rect(5, 5, 990, 790));

  console.enableDrag = true;
  drag(onTitle, {30, 40});
  EXPECT_EQ(console.WindowRect(), Rect(35, 45, 990, 790));

  // Elsewhere in the window a press does not drag it.
  drag({500, 300}, {30, 40});
  EXPECT_EQ(console.WindowRect(), Rect(35, 45, 990, 790));

  // Part of the title bar stays on the screen.
  drag({500, 50}, {-5000, -500});
  EXPECT_EQ(console.WindowRect(), Rect(40 - 990, 0, 990, 790));
}

TEST_F(ConsoleWindowTest, ListScrollsWithWheelAndFinger) {
  for (int i = 0; i < 100; ++i) console.HandleLog("entry " + std::to_string(i), "", LogType::Log);
  console.SetVisible(true);
  Input& input = engine->GetInput();
  // Used for the list's place and maxScroll; the console starts at the end, so the amounts
  // scrolled are taken off maxScroll.
  const ConsoleWindowModel model = Build();
  const Vector2 middle = model.list.Center();

  input.SetMousePosition(ScreenPoint(middle));
  input.SetMouseScroll({0, 1});
  engine->RunFrame(0.02);
  input.SetMouseScroll({});
  EXPECT_EQ(console.ScrollPosition().y, model.maxScroll - 3 * ConsoleWindow::kLineHeight);

  // Dragging the content down by 48 px shows what lies 48 px above.
  input.BeginTouch(1, ScreenPoint(middle));
  engine->RunFrame(0.02);
  input.MoveTouch(1, ScreenPoint(middle + Vector2{0, 48}));
  engine->RunFrame(0.02);
  input.EndTouch(1, ScreenPoint(middle + Vector2{0, 48}));
  engine->RunFrame(0.02);
  // The 48 px are two lines of 24, which with the three from the wheel make five.
  EXPECT_EQ(console.ScrollPosition().y, model.maxScroll - 5 * ConsoleWindow::kLineHeight);

  // Pressing at the top of the scroll bar goes to the start.
  input.SetMousePosition(ScreenPoint({model.scrollBar.Center().x, model.scrollBar.y + 1}));
  // The point is 1 px below the top of the bar; the thumb cannot go above the bar, so the position
  // stops at exactly 0.
  input.SetMouseButton(0, true);
  engine->RunFrame(0.02);
  input.SetMouseButton(0, false);
  engine->RunFrame(0.02);
  EXPECT_EQ(console.ScrollPosition().y, 0.0f);
}

}  // namespace
}  // namespace coil::Halden
