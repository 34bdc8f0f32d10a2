#pragma once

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

private:
  std::string m_text;
  int m_fontSize = 0;
  std::shared_ptr<Font> m_font;
  Alignment m_alignment = Alignment::Center;
};

}  // namespace coil::UI
