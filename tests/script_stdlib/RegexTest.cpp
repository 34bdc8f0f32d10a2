/*
 * Checks the limits and edge cases of three script-facing types: Regex, Uri and MemoryStream.
 * Oversized or malformed input must be refused with std::invalid_argument, and matching work that
 * grows too large must end in std::runtime_error, so a script cannot stall or exhaust its host.
 * The stream tests expect a failed write to leave the stream as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "script/stdlib/MemoryStream.h"
#include "script/stdlib/Regex.h"
#include "script/stdlib/Uri.h"

namespace coil::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Stdlib::Regex;

TEST(RegexTest, ScriptInputIsBoundedInSizeAndWork) {
  EXPECT_THROW(Regex(std::string(Regex::kMaxPatternLength + 1, 'a')), std::invalid_argument);
  EXPECT_THROW(Regex("a", 64), std::invalid_argument);
  const Regex any(".");
  EXPECT_THROW(any.IsMatch(std::string(Regex::kMaxSubjectLength + 1, 'a')), std::invalid_argument);
  // The subject has 3 characters, so 4 lies past its end.
  EXPECT_THROW(any.Match("abc", 4), std::invalid_argument);
  EXPECT_THROW(any.Match("abc", -1), std::invalid_argument);
  // Nested quantifiers backtrack exponentially; the limits stop them.
  try {
    // The run of a's splits into ones and twos in a vast number of ways, and the final b makes
    // each of them fail at $.
    Regex("(a|aa)+$").IsMatch(std::string(64, 'a') + "b");
    FAIL() << "the match ran to its end";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("limit"));
  }
  // A replacement that grows the text without bound stops at the subject limit.
  EXPECT_THROW(Regex("").Replace(std::string(1 << 20, 'a'), "bbbb"), std::runtime_error);
}

TEST(RegexTest, EmptyMatchesStepByCharactersAndInvalidUtf8IsRefused) {
  const Regex empty("x*");
  // One empty match before each character and one at the end: é counts once.
  EXPECT_EQ(empty.Matches("a\xC3\xA9" "b").size(), 4u);
  try {
    empty.Matches("ab\xFF");
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), HasSubstr("the subject is not UTF-8"));
  }
  // Empty pieces are kept, at both ends too, but an empty pattern yields none at the ends.
  EXPECT_THAT(Regex(",").Split(",a,,b,"), ElementsAre("", "a", "", "b", ""));
  EXPECT_THAT(Regex("").Split("ab"), ElementsAre("a", "b"));
  const Stdlib::RegexMatch m = Regex("(a)|(b)").Match("b");
  // Group 1 exists but took no part, and group 3 does not exist. Both give nullopt rather than an
  // error.
  EXPECT_EQ(m.Group(1), std::nullopt);
  EXPECT_EQ(m.GroupIndex(1), -1);
  EXPECT_EQ(m.Group(2), "b");
  EXPECT_EQ(m.Group(3), std::nullopt);
}

TEST(UriTest, OverlongAndEmbeddedNulTextIsRefused) {
  EXPECT_THROW(Stdlib::Uri("http://h/" + std::string(Stdlib::Uri::kMaxLength, 'a')), std::invalid_argument);
  EXPECT_THROW(Stdlib::Uri(std::string("http://h/\0x", 11)), std::invalid_argument);
  EXPECT_EQ(Stdlib::Uri("HTTP://H.Example/p"), Stdlib::Uri("http://h.example/p"));
  // -1 stands for no port given and no default known for the scheme.
  EXPECT_EQ(Stdlib::Uri("custom://h/p").Port(), -1);
  EXPECT_THROW(Stdlib::Uri::UnescapeDataString("%4"), std::invalid_argument);
}

TEST(MemoryStreamTest, WritesPastTheLimitFailWithoutChangingTheStream) {
  Stdlib::MemoryStream stream;
  // The position may go past the end without growing the stream, so Length is still 0 below.
  stream.SetPosition(Stdlib::MemoryStream::kMaxLength);
  const std::uint8_t byte = 1;
  EXPECT_THROW(stream.Write({&byte, 1}), std::length_error);
  EXPECT_EQ(stream.Length(), 0);
  EXPECT_THROW(stream.SetPosition(Stdlib::MemoryStream::kMaxLength + 1), std::out_of_range);
  // Adding this offset to the current position would overflow, so it must be checked before the
  // sum.
  EXPECT_THROW(stream.Seek(std::numeric_limits<std::int64_t>::max(), Stdlib::MemoryStream::SeekOrigin::Current),
               std::out_of_range);
  // The stream is also at its limit here, so out_of_range instead of length_error shows that the
  // value is checked first.
  EXPECT_THROW(stream.WriteByte(256), std::out_of_range);
}

}  // namespace
}  // namespace coil::test
