#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextMarkup.h"

namespace coil::UI {

// User-interface text with inline markup (registered as "UI.RichText"):
// colour, size and image tags (RichTextMarkup). Images are named in the
// markup and given by the scripts (SetImage); a name without an image
// takes no room. Lines are placed like UI.Text's: centred on the node, or
// aligned in its RectTransform; runs of a line share their bottom edge.
class RichText : public Graphic {
public:
  enum class Alignment { Left, Center, Right };

  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  int FontSize() const { return m_fontSize > 0 ? m_fontSize : (m_font ? m_font->Size() : Font::kDefaultSize); }
  void SetFontSize(int size) { m_fontSize = size > 0 ? size : 0; }
  const std::shared_ptr<Font>& GetFont() const { return m_font; }
  void SetFont(std::shared_ptr<Font> font) { m_font = std::move(font); }
  Alignment GetAlignment() const { return m_alignment; }
  void SetAlignment(Alignment alignment) { m_alignment = alignment; }

  // At most kMaxImages names.
  static constexpr std::size_t kMaxImages = 256;
  void SetImage(const std::string& name, std::shared_ptr<Sprite> sprite);
  std::shared_ptr<Sprite> GetImage(const std::string& name) const;
  void ClearImages() { m_images.clear(); }

  // The markup read with the graphic's colour and the font size; kept until
  // any of them changes.
  const std::vector<RichTextMarkup::Line>& Lines() const;
  std::string PlainText() const { return RichTextMarkup::PlainText(m_text); }

private:
  std::string m_text;
  int m_fontSize = 0;
  std::shared_ptr<Font> m_font;
  Alignment m_alignment = Alignment::Center;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_images;

  mutable std::vector<RichTextMarkup::Line> m_lines;
  mutable std::string m_linesText;
  mutable Color m_linesColor;
  mutable int m_linesSize = -1;
};

}  // namespace coil::UI
