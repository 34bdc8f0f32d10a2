/*
 * Checks the JSON reader's edges: how deep values may nest, how a leading byte order mark counts,
 * and what happens to text after a zero byte. Each test parses a short text into a document and
 * compares the outcome, and for most refusals also the reported reason or byte offset.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonParse.h"

namespace coil {
namespace {

// Gives depth opening brackets followed by as many closing ones, so Nested(2) is "[[]]".
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(depth, ']'); }

TEST(JsonParseTest, ValuesNestUpToTheLimitAndNoDeeper) {
  const struct {
    std::string text;
    int maxDepth;
    bool parses;
    // Zero-based position of the bracket that goes one level too deep. With a limit of 2, the two
    // braces at bytes 0 and 6 fit and the bracket at byte 12 does not.
    std::size_t offset;
  } cases[] = {
      {Nested(json::kMaxDepth), json::kMaxDepth, true, 0},
      {Nested(json::kMaxDepth + 1), json::kMaxDepth, false, json::kMaxDepth},
      {R"({"a": {"b": [1]}})", 3, true, 0},
      {R"({"a": {"b": [1]}})", 2, false, 12},
      {"7", 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + " within " + std::to_string(c.maxDepth));
    rapidjson::Document document;
    json::ParseError error;
    ASSERT_EQ(json::Parse(c.text, document, error, c.maxDepth), c.parses) << error.reason;
    if (c.parses) continue;
    EXPECT_EQ(error.reason, "values nest deeper than " + std::to_string(c.maxDepth));
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_TRUE(document.IsNull()) << "nothing of a refused text is kept";
  }
}

TEST(JsonParseTest, AByteOrderMarkIsSkippedAndCountedInOffsets) {
  rapidjson::Document document;
  json::ParseError error;
  ASSERT_TRUE(json::Parse("\xEF\xBB\xBF{\"a\": 1}", document, error));
  EXPECT_EQ(document["a"].GetInt(), 1);

  EXPECT_FALSE(json::Parse("\xEF\xBB\xBF[1,]", document, error));
  // The mark takes bytes 0 to 2, so the bracket is byte 3 and the stray closing bracket byte 6.
  EXPECT_EQ(json::Describe(error), "Invalid value (at byte 6)");
  EXPECT_FALSE(json::Parse("\xBB[1]", document, error)) << "only a whole mark is skipped";
  EXPECT_EQ(error.offset, 0u);
}

// The reader stops at a zero byte; numbers past what a double holds, or
// with a huge exponent, read as a plain conversion reads them.
TEST(JsonParseTest, TextAfterAZeroByteIsRefusedAndNumbersConvertSoundly) {
  rapidjson::Document document;
  json::ParseError error;
  // The explicit length of 13 carries the text past the zero byte, where a plain literal would end
  // after 8 bytes.
  EXPECT_FALSE(json::Parse(std::string_view("{\"a\": 1}\0junk", 13), document, error));
  EXPECT_EQ(json::Describe(error), "The document root must not be followed by other values (at byte 8)");
  EXPECT_FALSE(json::Parse(std::string_view("[1]\0", 4), document, error));

  ASSERT_TRUE(json::Parse("[0e300, 1.5]", document, error)) << error.reason;
  EXPECT_EQ(document[0].GetDouble(), 0.0);
  EXPECT_EQ(document[1].GetDouble(), 1.5);
}

}  // namespace
}  // namespace coil
