#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Font.h"

namespace coil::UI {

// A line of user-interface text at its node (registered as "UI.Text"). Data
// only: a back end draws it with its canvas.
class Text : public Component {
public:
  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }
  // Positive; the font's own size until set.
  int FontSize() const { return m_fontSize > 0 ? m_fontSize : (m_font ? m_font->Size() : Font::kDefaultSize); }
  void SetFontSize(int size) { m_fontSize = size > 0 ? size : 0; }
  const std::shared_ptr<Font>& GetFont() const { return m_font; }
  void SetFont(std::shared_ptr<Font> font) { m_font = std::move(font); }

private:
  std::string m_text;
  Color m_color = Color::White();
  int m_fontSize = 0;
  std::shared_ptr<Font> m_font;
};

}  // namespace coil::UI
