/*
 * Checks how markup is parsed into lines of styled runs, and how it is flattened to plain text.
 * Describe turns a parse result into one compact string, so a table case compares text, size,
 * colour, images and line breaks at once. A second test feeds input past the parser's limits on
 * depth and length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichTextMarkup.h"

namespace coil::test {
namespace {

using UI::RichTextMarkup;
using UI::RichTextRun;

// Each line's runs as "text@size#rrggbb", images as "[name]@size", "|" between runs, "/" between lines.
std::string Describe(const std::vector<RichTextMarkup::Line>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "/";
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      const RichTextRun& run = lines[i][j];
      if (j > 0) out += "|";
      // Six hex digits and the terminator take 7 of the 8 bytes, which holds while each channel
      // lies in 0 .. 1. The added 0.5 rounds to the nearest byte, since the cast alone would cut
      // 254.99 down to 254.
      char colour[8];
      std::snprintf(colour, sizeof colour, "%02x%02x%02x", static_cast<int>(run.color.r * 255 + 0.5f),
                    static_cast<int>(run.color.g * 255 + 0.5f), static_cast<int>(run.color.b * 255 + 0.5f));
      out += run.kind == RichTextRun::Kind::Image ? "[" + run.text + "]" : run.text;
      out += "@" + std::to_string(run.size) + "#" + colour;
    }
  }
  return out;
}

TEST(RichTextMarkupTest, TagsNestAndBrokenTagsStayAsWritten) {
  const struct {
    const char* markup;
    const char* runs;
  } cases[] = {
      {"plain", "plain@10#ffffff"},
      {"a<color=#FF0000>b<size=20>c</size>d</color>e",
       "a@10#ffffff|b@10#ff0000|c@20#ff0000|d@10#ff0000|e@10#ffffff"},
      // Closing the outer colour leaves the inner size open, on the base colour.
      {"<color=#00FF00><size=5>x</color>y</size>z", "x@5#00ff00|y@5#ffffff|z@10#ffffff"},
      {"hp <img=heart> 3", "hp @10#ffffff|[heart]@10#ffffff| 3@10#ffffff"},
      {"1<size=30>\n2", "1@10#ffffff/2@30#ffffff"},
      {"a < b > c", "a < b > c@10#ffffff"},
      {"<color=red>x</color>", "<color=red>x</color>@10#ffffff"},
      {"<size=0>x<size=513>y<size=>z", "<size=0>x<size=513>y<size=>z@10#ffffff"},
      {"</size><img=>", "</size><img=>@10#ffffff"},
      {"<color=#FF0000<size=4>x", "<color=#FF0000@10#ffffff|x@4#ffffff"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(Describe(RichTextMarkup::Parse(c.markup, Color::White(), 10)), c.runs);
  }
}

TEST(RichTextMarkupTest, InputIsBoundedInDepthAndLength) {
  std::string deep;
  // Tag n asks for size n, so the size of the last run tells how many tags were accepted, and the
  // first refused tag can be found by its number.
  for (int i = 0; i < 40; ++i) deep += "<size=" + std::to_string(i + 1) + ">";
  deep += "x";
  const auto lines = RichTextMarkup::Parse(deep, Color::White(), 10);
  // The tags past the depth limit are text; the innermost accepted size applies to them.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].back().size, static_cast<int>(RichTextMarkup::kMaxDepth));
  EXPECT_NE(lines[0].back().text.find("<size=17>"), std::string::npos);

  const std::string huge(RichTextMarkup::kMaxLength + 100, 'a');
  EXPECT_EQ(RichTextMarkup::Parse(huge, Color::White(), 10)[0][0].text.size(), RichTextMarkup::kMaxLength);
  // Tags and images leave nothing behind, while the line break is kept.
  EXPECT_EQ(RichTextMarkup::PlainText("<color=#FFFFFF>a</color><img=x>b\nc"), "ab\nc");
}

}  // namespace
}  // namespace coil::test
