// A text's highlight (an input field's selection) drawn behind the selected
// characters, on every line it spans, on both render paths.
#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace coil::test {
namespace {

constexpr int kFieldWidth = 160;
constexpr int kFieldHeight = 120;
constexpr Color kSelection{0, 0, 1, 1};

// The screen columns and rows of the pixels that show the selection colour
// (blue, with no red: the text is white, the background black).
struct Span {
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN, count = 0;
};

class SelectionDrawingTest : public ::testing::TestWithParam<bool> {
protected:
  SelectionDrawingTest() : target(kFieldWidth, kFieldHeight, Settings(GetParam())) {
    engine.SetRenderer(&target.Renderer());
    Node* root = engine.CreateNode("UIRoot");
    auto* rootRect = root->AddComponent<UI::RectTransform>();
    rootRect->SetPivot({0, 0});
    rootRect->SetSizeDelta({kFieldWidth, kFieldHeight});
    root->AddComponent<Canvas>()->SetMode(Canvas::RenderMode::ScreenSpaceOverlay);
    Node* fieldNode = engine.CreateNode("field", root);
    Place(fieldNode);
    Node* textNode = engine.CreateNode("text", fieldNode);
    Place(textNode);
    text = textNode->AddComponent<UI::Text>();
    text->SetFontSize(24);
    text->SetAlignment(UI::Text::Alignment::Left);
    field = fieldNode->AddComponent<UI::InputField>();
    field->SetTextComponent(text);
    field->SetCaretBlinkRate(0);
    field->SetSelectionColor(kSelection);
  }

  // A rectangle of 150 x 100 centred in its parent's.
  static void Place(Node* node) {
    auto* rect = node->AddComponent<UI::RectTransform>();
    rect->SetSizeDelta({150, 100});
    rect->SetAnchoredPosition({0, 0});
  }

  static RenderSettings Settings(bool raster) {
    RenderSettings settings;
    settings.softwareRaster = raster;
    return settings;
  }

  Span Selection() {
    engine.RunFrame(1.0 / 60);
    Span span;
    for (int y = 0; y < kFieldHeight; ++y) {
      for (int x = 0; x < kFieldWidth; ++x) {
        const Color32 p = target.PixelAt(x, y);
        if (p.b < 200 || p.r > 60) continue;
        span.minX = std::min(span.minX, x);
        span.maxX = std::max(span.maxX, x);
        span.minY = std::min(span.minY, y);
        span.maxY = std::max(span.maxY, y);
        ++span.count;
      }
    }
    return span;
  }

  Engine engine;
  HeadlessTarget target;
  UI::Text* text = nullptr;
  UI::InputField* field = nullptr;
};

TEST_P(SelectionDrawingTest, TheSelectionIsHighlightedBehindTheSelectedCharactersOnly) {
  field->SetText("WWWWWW");
  EXPECT_EQ(Selection().count, 0);
  field->ActivateInputField();
  const Span all = Selection();
  ASSERT_GT(all.count, 0);

  field->SetSelectionAnchorPosition(0);
  field->SetSelectionFocusPosition(2);
  const Span left = Selection();
  field->SetSelectionAnchorPosition(4);
  field->SetSelectionFocusPosition(6);
  const Span right = Selection();
  ASSERT_GT(left.count, 0);
  ASSERT_GT(right.count, 0);
  // Two of six equal characters: about a third of the whole, at either end.
  EXPECT_LT(left.maxX - left.minX, (all.maxX - all.minX) / 2);
  EXPECT_NEAR(left.minX, all.minX, 2);
  EXPECT_NEAR(right.maxX, all.maxX, 8);  // the caret mark stands after the selection
  EXPECT_GT(right.minX, left.maxX);
  // The text is drawn over the highlight: lit glyph pixels remain inside it.
  int white = 0;
  for (int y = right.minY; y <= right.maxY; ++y)
    for (int x = right.minX; x <= right.maxX; ++x) white += target.PixelAt(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(white, 0);

  field->SetCaretPosition(3);
  EXPECT_EQ(Selection().count, 0);
  field->SetSelectionAnchorPosition(0);
  field->SetSelectionFocusPosition(6);
  EXPECT_GT(Selection().count, 0);
  field->DeactivateInputField();
  EXPECT_EQ(Selection().count, 0);
}

TEST_P(SelectionDrawingTest, AHighlightAcrossALineBreakMarksBothLines) {
  text->SetText("WW\nWW");
  text->SetHighlight(1, 4, kSelection);  // the second W, the break and the third W
  const Span both = Selection();
  text->SetHighlight(1, 2, kSelection);
  const Span first = Selection();
  text->SetHighlight(3, 4, kSelection);
  const Span second = Selection();
  ASSERT_GT(first.count, 0);
  ASSERT_GT(second.count, 0);
  EXPECT_GT(first.minY, second.maxY);  // the first line is higher up
  EXPECT_EQ(both.count, first.count + second.count);
  EXPECT_GT(first.minX, second.maxX);  // the second W of a line, then the first
}

INSTANTIATE_TEST_SUITE_P(BothPaths, SelectionDrawingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Raster" : "Sdl"; });

}  // namespace
}  // namespace coil::test
