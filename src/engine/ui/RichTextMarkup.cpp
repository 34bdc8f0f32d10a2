/*
 * Turns markup into lines of coloured, sized runs in one pass from left to right. Read splits the
 * input at '<' and line breaks and feeds the pieces to a Reader, which keeps a stack of styles and
 * appends to its last line. Whatever Reader::Tag refuses goes back in as plain text. Parse, Tags
 * and PlainText all go through Read, so they agree on what counts as a tag.
 */
#include "engine/ui/RichTextMarkup.h"

#include <charconv>
#include <optional>

namespace coil::UI {
namespace {

std::optional<Color> HexColor(std::string_view hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex[0] != '#') return std::nullopt;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Seven characters give three passes and leave alpha at 1; nine give a fourth. "#FF8000" becomes
  // 1, 128/255 and 0.
  for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
    unsigned value = 0;
    const char* first = hex.data() + 1 + i * 2;
    const auto result = std::from_chars(first, first + 2, value, 16);
    if (result.ec != std::errc{} || result.ptr != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<int> Size(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole value must be a number: "12px", an empty value and one too big for int are refused.
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > RichTextMarkup::kMaxSize) return std::nullopt;
  return value;
}

// One level of the style stack. Colour and size are the full settings in force, inherited ones
// included, so the top entry alone styles new text; tag says which closing tag removes it.
struct Style {
  enum class Tag { None, Color, Size };
  Tag tag = Tag::None;
  Color color;
  int size = 0;
};

class Reader {
public:
  Reader(const Color& color, int size) { m_styles.push_back({Style::Tag::None, color, size}); }

  void Text(std::string_view text) {
    if (text.empty()) return;
    const Style& style = m_styles.back();
    Line& line = m_lines.back();
    // Adjoining text of equal style joins one run, so a refused '<' does not split the text around
    // it.
    if (!line.empty() && line.back().kind == RichTextRun::Kind::Text && line.back().color == style.color &&
        line.back().size == style.size) {
      line.back().text.append(text);
      return;
    }
    line.push_back({RichTextRun::Kind::Text, std::string(text), style.color, style.size});
  }

  void NewLine() { m_lines.emplace_back(); }

  // Whether the tag (without its angle brackets) was understood.
  bool Tag(std::string_view tag) {
    if (tag == "/color") return Close(Style::Tag::Color);
    if (tag == "/size") return Close(Style::Tag::Size);
    const std::size_t equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = tag.substr(equals + 1);
    if (name == "img") {
      if (value.empty()) return false;
      const Style& style = m_styles.back();
      m_lines.back().push_back({RichTextRun::Kind::Image, std::string(value), style.color, style.size});
      return true;
    }
    // The base style takes one entry, so 16 tags can be open and the 17th is refused. Images open
    // nothing and were handled above.
    if (m_styles.size() > RichTextMarkup::kMaxDepth) return false;
    Style style = m_styles.back();
    if (name == "color") {
      const std::optional<Color> color = HexColor(value);
      if (!color) return false;
      style.tag = Style::Tag::Color;
      style.color = *color;
    } else if (name == "size") {
      const std::optional<int> size = Size(value);
      if (!size) return false;
      style.tag = Style::Tag::Size;
      style.size = *size;
    } else {
      return false;
    }
    m_styles.push_back(style);
    return true;
  }

  std::vector<RichTextMarkup::Line> Take() { return std::move(m_lines); }

private:
  using Line = RichTextMarkup::Line;

  bool Close(Style::Tag tag) {
    // Searches from the innermost style down to index 1. The base at 0 is never removed, so back()
    // stays valid, and a stray closing tag returns false.
    for (std::size_t i = m_styles.size(); i-- > 1;) {
      if (m_styles[i].tag != tag) continue;
      // The styles opened inside it keep their own settings, on the outer base.
      m_styles.erase(m_styles.begin() + static_cast<std::ptrdiff_t>(i));
      // Runs from the outer level inwards, so each level copies from one already corrected. With
      // base size 10, closing size 20 while a red tag inside it is open leaves red at size 10.
      for (std::size_t j = i; j < m_styles.size(); ++j) {
        if (tag == Style::Tag::Color && m_styles[j].tag != Style::Tag::Color) m_styles[j].color = m_styles[j - 1].color;
        if (tag == Style::Tag::Size && m_styles[j].tag != Style::Tag::Size) m_styles[j].size = m_styles[j - 1].size;
      }
      return true;
    }
    return false;
  }

  std::vector<Style> m_styles;
  // Starts with one empty line, so back() is valid and empty markup still gives one line.
  std::vector<Line> m_lines{Line{}};
};

// Reads markup; tags, when given, gets the byte range of every tag understood.
std::vector<RichTextMarkup::Line> Read(std::string_view markup, const Color& baseColor, int baseSize,
                                       std::vector<RichTextMarkup::Span>* tags) {
  markup = markup.substr(0, RichTextMarkup::kMaxLength);
  Reader reader(baseColor, baseSize);
  std::size_t pos = 0;
  while (pos < markup.size()) {
    const std::size_t special = markup.find_first_of("<\n", pos);
    if (special == std::string_view::npos) {
      reader.Text(markup.substr(pos));
      break;
    }
    reader.Text(markup.substr(pos, special - pos));
    if (markup[special] == '\n') {
      reader.NewLine();
      pos = special + 1;
      continue;
    }
    const std::size_t close = markup.find('>', special);
    const std::size_t nextOpen = markup.find('<', special + 1);
    // Another '<' before the next '>' makes this one plain text, so a lone '<' does not swallow a
    // real tag after it.
    if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
        reader.Tag(markup.substr(special + 1, close - special - 1))) {
      if (tags != nullptr) tags->push_back({special, close + 1});
      pos = close + 1;
    } else {
      // Only the '<' is emitted; scanning goes on right after it, so line breaks and tags further
      // on are still seen.
      reader.Text("<");
      pos = special + 1;
    }
  }
  return reader.Take();
}

}  // namespace

std::vector<RichTextMarkup::Line> RichTextMarkup::Parse(std::string_view markup, const Color& baseColor,
                                                        int baseSize) {
  return Read(markup, baseColor, baseSize, nullptr);
}

std::vector<RichTextMarkup::Span> RichTextMarkup::Tags(std::string_view markup) {
  std::vector<Span> tags;
  Read(markup, Color::White(), 1, &tags);
  return tags;
}

std::string RichTextMarkup::PlainText(std::string_view markup) {
  std::string plain;
  bool first = true;
  for (const Line& line : Parse(markup, Color::White(), 1)) {
    if (!first) plain += '\n';
    first = false;
    for (const RichTextRun& run : line) {
      if (run.kind == RichTextRun::Kind::Text) plain += run.text;
    }
  }
  return plain;
}

}  // namespace coil::UI
