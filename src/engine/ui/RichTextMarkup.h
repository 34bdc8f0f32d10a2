#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace coil::UI {

// One piece of a rich-text line: text in one colour and size, or an inline image.
struct RichTextRun {
  enum class Kind { Text, Image };

  Kind kind = Kind::Text;
  // The text, or the image's name.
  std::string text;
  Color color = Color::White();
  // Font size (an image's height) in canvas units.
  int size = 0;
};

// Reads inline markup into lines of runs:
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   the colour of the text inside
//   <size=N> ... </size>                                  its font size, 1..kMaxSize
//   <img=name>                                            an inline image, one em high
// Tags nest; a closing tag ends the innermost open tag of its kind, and
// text outside any tag has the base colour and size. A tag that is not
// well formed, or opens beyond kMaxDepth, stays in the text as it is
// written, so nothing a script writes is lost. "\n" starts a line.
class RichTextMarkup {
public:
  static constexpr std::size_t kMaxLength = 64 * 1024;
  static constexpr std::size_t kMaxDepth = 16;
  static constexpr int kMaxSize = 512;

  using Line = std::vector<RichTextRun>;

  // Text past kMaxLength bytes is cut off.
  static std::vector<Line> Parse(std::string_view markup, const Color& baseColor, int baseSize);
  // The text without its tags (images left out).
  static std::string PlainText(std::string_view markup);
  // Bytes [begin, end) of the markup.
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  // Where the tags that Parse understands lie, in order (not those it leaves
  // in the text as written).
  static std::vector<Span> Tags(std::string_view markup);
};

}  // namespace coil::UI
