/*
 * Checks how text is broken into lines for a given pixel width and how long the results are
 * remembered. The cases rely on the recording canvas's fixed width per byte, so the expected
 * breaks can be counted by hand.
 */
#include "diag/ConsoleTextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diag/DiagTestSupport.h"

namespace coil::Halden {
namespace {

// The recording canvas measures 10 px per byte at size 20.
constexpr float kSize = 20.0f;

TEST(ConsoleTextLayoutTest, WrapsAtNewlinesWordsAndCharacters) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // At 60 px, "aaa bbb" needs 70 and breaks at the space, which is dropped. The two-byte character
  // takes 20 px, and 30 px must not split a second one. A width of 0 means no wrapping.
  const Case cases[] = {
      {"", 100, {""}},
      {"a\nb", 100, {"a", "b"}},
      {"a\r\n\nb\n", 100, {"a", "", "b", ""}},
      {"aaa bbb", 70, {"aaa bbb"}},
      {"aaa bbb", 60, {"aaa", "bbb"}},
      {"aa  bb", 40, {"aa", "bb"}},
      {"aa  ", 100, {"aa  "}},
      {"abcdefgh", 30, {"abc", "def", "gh"}},
      {"x abcdefgh", 30, {"x", "abc", "def", "gh"}},
      {"\xC3\xA9\xC3\xA9", 30, {"\xC3\xA9", "\xC3\xA9"}},
      {"aaa bbb", 0, {"aaa bbb"}},
  };
  test::RecordingCanvas canvas(Vector2{1000, 800});
  for (const Case& c : cases) {
    ConsoleTextLayout layout;
    EXPECT_EQ(layout.Lines(c.text, c.width, kSize, canvas), c.lines) << '"' << c.text << "\" in " << c.width;
  }
}

TEST(ConsoleTextLayoutTest, RemembersTextsPerWidth) {
  test::RecordingCanvas canvas(Vector2{1000, 800});
  ConsoleTextLayout layout;
  const auto* first = &layout.Lines("aaa bbb", 60, kSize, canvas);
  layout.Lines("other", 60, kSize, canvas);
  EXPECT_EQ(&layout.Lines("aaa bbb", 60, kSize, canvas), first);
  EXPECT_EQ(layout.CachedTextCount(), 2u);

  // A new width discards the texts laid out for the old one.
  EXPECT_EQ(layout.Lines("aaa bbb", 100, kSize, canvas), std::vector<std::string>{"aaa bbb"});
  EXPECT_EQ(layout.CachedTextCount(), 1u);

  for (int i = 0; i < 100; ++i) layout.Lines(std::to_string(i), 100, kSize, canvas);
  // The argument is not a count to keep: 101 texts survive a 50, while a 10 drops the lot.
  layout.Trim(50);
  EXPECT_EQ(layout.CachedTextCount(), 101u);
  layout.Trim(10);
  EXPECT_EQ(layout.CachedTextCount(), 0u);
}

}  // namespace
}  // namespace coil::Halden
