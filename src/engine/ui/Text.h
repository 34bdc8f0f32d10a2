#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace coil::UI {

// Lines of user-interface text (registered as "UI.Text"). Lines are centred
// on the node, or, with a RectTransform, placed in its rectangle by the
// alignment; the font size is the height of an em in canvas units.
class Text : public Graphic {
public:
  enum class Alignment { Left, Center, Right };

  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Changed();
  }
  // Positive; the font's own size until set.
  int FontSize() const { return m_fontSize > 0 ? m_fontSize : (m_font ? m_font->Size() : Font::kDefaultSize); }
  void SetFontSize(int size) {
    m_fontSize = size > 0 ? size : 0;
    Changed();
  }
  const std::shared_ptr<Font>& GetFont() const { return m_font; }
  void SetFont(std::shared_ptr<Font> font) {
    m_font = std::move(font);
    Changed();
  }
  // Horizontal placement of each line within the rectangle (default centred).
  Alignment GetAlignment() const { return m_alignment; }
  void SetAlignment(Alignment alignment) {
    m_alignment = alignment;
    Changed();
  }

  // A highlight drawn behind the characters [from, to) of the text (UTF-8
  // characters, a line break counting as one), on every line they span, in
  // colour: an input field's selection. from == to shows none.
  void SetHighlight(int from, int to, const Color& color) {
    from = std::max(from, 0);
    to = std::max(to, from);
    if (from == m_highlightFrom && to == m_highlightTo && (from == to || color == m_highlightColor)) return;
    m_highlightFrom = from;
    m_highlightTo = to;
    m_highlightColor = color;
    Changed();
  }
  void ClearHighlight() { SetHighlight(0, 0, m_highlightColor); }
  int HighlightFrom() const { return m_highlightFrom; }
  int HighlightTo() const { return m_highlightTo; }
  const Color& HighlightColor() const { return m_highlightColor; }

private:
  std::string m_text;
  int m_fontSize = 0;
  std::shared_ptr<Font> m_font;
  Alignment m_alignment = Alignment::Center;
  int m_highlightFrom = 0;
  int m_highlightTo = 0;
  Color m_highlightColor;
};

}  // namespace coil::UI
