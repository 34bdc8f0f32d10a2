/*
 * Checks Convert's translations between numbers, booleans or bytes and their text or packed forms.
 * Most tests walk a table of inputs with expected results, then a table of inputs to refuse. The
 * exception type is part of the contract: malformed text gives std::invalid_argument, while a
 * well-formed value that does not fit gives std::out_of_range. The tests share no state, just the
 * helper BytesOf.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/stdlib/Convert.h"

namespace coil::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Stdlib::ByteOrder;
using Stdlib::Convert;

// Converts char by char, so "\xC3" becomes 0xC3 even where char is signed.
std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ConvertTest, Base64RoundTripsAndRefusesMalformedText) {
  struct Case {
    const char* bytes;
    const char* text;
  };
  // The lengths cover each remainder modulo 3: one byte left over ends in "==", two end in "=",
  // none needs no padding.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(Convert::ToBase64String(BytesOf(c.bytes)), c.text);
    EXPECT_EQ(Convert::FromBase64String(c.text), BytesOf(c.bytes)) << c.text;
  }
  // Every byte value survives, padding is counted off and white space between groups is skipped.
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(Convert::FromBase64String(Convert::ToBase64String(all)), all);
  // "Zm9v" gives "foo" and "YmE=" gives "ba", five bytes in all.
  EXPECT_EQ(Convert::FromBase64String(" Zm9v\r\nYmE=\n"), BytesOf("fooba"));

  struct Bad {
    const char* text;
    const char* says;
  };
  // Byte offsets in the messages count from 0: the '!' in "Zm9v!A==" is byte 4 and the '-' in
  // "Zm9-" is byte 3. Padding is refused when data follows it, even if that data is a complete
  // group, as in "Zg==Zg==".
  for (const Bad& c : {Bad{"Zm9", "groups of 4"}, Bad{"Zm9v!A==", "byte 4"}, Bad{"Zg=a", "\"=\""},
                       Bad{"Z===", "\"=\""}, Bad{"Zg==Zg==", "\"=\""}, Bad{"Zm9-", "byte 3"}}) {
    try {
      Convert::FromBase64String(c.text);
      // Without this line a call that wrongly succeeds would pass unnoticed.
      ADD_FAILURE() << c.text << " was read";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.says)) << c.text;
    }
  }
  // Adds a whole group of 4, so if the limit is a multiple of 4 the length is the sole fault of
  // this text.
  EXPECT_THROW(Convert::FromBase64String(std::string(Convert::kMaxLength + 4, 'A')), std::invalid_argument);
}

TEST(ConvertTest, HexTakesEitherCaseAndWholeBytesOnly) {
  EXPECT_EQ(Convert::ToHexString(std::vector<std::uint8_t>{0x00, 0x0A, 0xFF}), "000AFF");
  EXPECT_THAT(Convert::FromHexString("00aFf0"), ElementsAre(0x00, 0xAF, 0xF0));
  EXPECT_TRUE(Convert::FromHexString("").empty());
  // Three digits would leave half a byte over.
  EXPECT_THROW(Convert::FromHexString("ABC"), std::invalid_argument);
  EXPECT_THROW(Convert::FromHexString("0g"), std::invalid_argument);
}

TEST(ConvertTest, IntegersParseInTheirBaseWithinRangeWithoutWrapping) {
  struct Case {
    const char* text;
    int base;
    std::int64_t value;
  };
  // These values all fit 32 bits, so both widths must agree. The sign comes before the "0x"
  // prefix, and -0x80000000 is legal although its magnitude is one more than the largest positive
  // value.
  for (const Case& c : {Case{"42", 10, 42}, Case{" -17 ", 10, -17}, Case{"+8", 10, 8}, Case{"ff", 16, 255},
                        Case{"0x7FFFFFFF", 16, 2147483647}, Case{"-0x80000000", 16, -2147483648LL},
                        Case{"101", 2, 5}, Case{"777", 8, 511}, Case{"-2147483648", 10, -2147483648LL}}) {
    EXPECT_EQ(Convert::ToInt32(c.text, c.base), c.value) << c.text;
    EXPECT_EQ(Convert::ToInt64(c.text, c.base), c.value) << c.text;
  }
  // The magnitude of the minimum, 2^63, does not fit a positive int64, so reading the digits first
  // and negating afterwards would overflow.
  EXPECT_EQ(Convert::ToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Convert::ToInt64("7fffffffffffffff", 16), std::numeric_limits<std::int64_t>::max());

  // 0xFFFFFFFF means 4294967295 and must be refused, not wrapped to -1. The value member is not
  // used in this loop.
  for (const Case& c : {Case{"2147483648", 10, 0}, Case{"-2147483649", 10, 0}, Case{"0xFFFFFFFF", 16, 0}}) {
    EXPECT_THROW(Convert::ToInt32(c.text, c.base), std::out_of_range) << c.text;
  }
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "99999999999999999999999"}) {
    EXPECT_THROW(Convert::ToInt64(text), std::out_of_range) << text;
  }
  struct Bad {
    const char* text;
    int base;
  };
  // A prefix needs digits after it and base 16 to go with it. The last entry has readable digits
  // and fails for its base, 7.
  for (const Bad& c : {Bad{"", 10}, Bad{"-", 10}, Bad{"12a", 10}, Bad{"1 2", 10}, Bad{"--1", 10}, Bad{"2", 2},
                       Bad{"0x", 16}, Bad{"0x10", 10}, Bad{"1.5", 10}, Bad{"10", 7}}) {
    EXPECT_THROW(Convert::ToInt32(c.text, c.base), std::invalid_argument) << c.text << " in base " << c.base;
  }
  // This many digits could also be out of range, so the exception type shows that the length is
  // judged first.
  EXPECT_THROW(Convert::ToInt32(std::string(Convert::kMaxNumberText + 1, '1')), std::invalid_argument);
}

TEST(ConvertTest, NumbersReadAndWriteTheSameTextWhateverTheLocale) {
  struct Case {
    double value;
    const char* text;
  };
  // The comparison is exact: the text must carry enough digits to give back the very same double,
  // yet 0.1 stays "0.1". Large values switch to an exponent somewhere between 1e15 and 1e300.
  for (const Case& c : {Case{0.1, "0.1"}, Case{-2.5, "-2.5"}, Case{3.0, "3"}, Case{1e15, "1000000000000000"},
                        Case{1e300, "1e+300"}, Case{1.0 / 3.0, "0.3333333333333333"}}) {
    EXPECT_EQ(Convert::ToString(c.value), c.text);
    EXPECT_EQ(Convert::ToDouble(c.text), c.value) << c.text;
  }
  EXPECT_EQ(Convert::ToString(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(Convert::ToString(std::nan("")), "nan");
  EXPECT_EQ(Convert::ToDouble(" +1.5e3 "), 1500.0);
  // "inf" and "nan" are written by ToString but not accepted back. A decimal comma is refused too.
  for (const char* text : {"", "1,5", "inf", "nan", "0x10", "1e", "1.5x", "+-1"}) {
    EXPECT_THROW(Convert::ToDouble(text), std::invalid_argument) << text;
  }
  // Well formed, but beyond the largest double, about 1.8e308.
  EXPECT_THROW(Convert::ToDouble("1e999"), std::out_of_range);

  // Negative numbers are a sign and a magnitude, not two's complement. The minimum in base 2 is
  // therefore '-', a 1 and 63 zeros, 65 characters.
  EXPECT_EQ(Convert::ToString(-255, 16), "-ff");
  EXPECT_EQ(Convert::ToString(std::numeric_limits<std::int64_t>::min(), 2).size(), 65u);
  EXPECT_THROW(Convert::ToString(1, 3), std::invalid_argument);
  EXPECT_EQ(Convert::ToFixed(2.675, 2), "2.67");  // 2.675 is a little below itself as a double
  // 1e308 has 309 digits before the point, then come the point and 17 decimals.
  EXPECT_EQ(Convert::ToFixed(1e308, 17).size(), 309u + 1 + 17);
  EXPECT_THROW(Convert::ToFixed(1, 18), std::out_of_range);
}

TEST(ConvertTest, BooleansAreTrueOrFalseInAnyCase) {
  // Surrounding white space is ignored, as for the numbers.
  EXPECT_TRUE(Convert::ToBoolean(" TRUE"));
  EXPECT_FALSE(Convert::ToBoolean("False\n"));
  for (const char* text : {"", "yes", "1", "truee"}) EXPECT_THROW(Convert::ToBoolean(text), std::invalid_argument);
}

TEST(ConvertTest, Utf8IsCheckedSequenceBySequence) {
  struct Case {
    const char* bytes;
    // Counted from 0 and naming the start of the bad sequence, not the byte at which it breaks:
    // "x\xE2\x82" gives 1.
    std::size_t invalidAt;  // npos: well formed
  };
  constexpr std::size_t kValid = std::string::npos;
  // The malformed cases are overlong forms (C0 AF, E0 80 AF), the surrogate U+D800 (ED A0 80),
  // U+110000 just past the last code point (F4 90 80 80), cut-off sequences, a lone continuation
  // byte, and FF, which UTF-8 does not use.
  for (const Case& c : {Case{"plain", kValid}, Case{"\xC3\xA9t\xC3\xA9", kValid}, Case{"\xF0\x9F\x90\x8D", kValid},
                        Case{"\xEF\xBF\xBF", kValid}, Case{"a\xC0\xAF", 1}, Case{"\xE0\x80\xAF", 0},
                        Case{"ab\xED\xA0\x80", 2}, Case{"\xF4\x90\x80\x80", 0}, Case{"\xC3", 0},
                        Case{"x\xE2\x82", 1}, Case{"\x80", 0}, Case{"\xFF", 0}}) {
    const std::vector<std::uint8_t> bytes = BytesOf(c.bytes);
    EXPECT_EQ(Convert::IsValidUtf8(bytes), c.invalidAt == kValid) << c.bytes;
    if (c.invalidAt == kValid) {
      EXPECT_EQ(Convert::GetUtf8String(bytes), c.bytes);
      continue;
    }
    try {
      Convert::GetUtf8String(bytes);
      ADD_FAILURE() << "malformed UTF-8 was read";
    } catch (const std::invalid_argument& error) {
      // The trailing space keeps "byte 1" from matching a message about byte 10 or above.
      EXPECT_THAT(error.what(), HasSubstr("byte " + std::to_string(c.invalidAt) + " ")) << c.bytes;
    }
  }
}

TEST(ConvertTest, NumbersPackInEitherByteOrderAndRefuseWhatDoesNotFit) {
  EXPECT_THAT(Convert::Int32ToBytes(0x01020304, ByteOrder::LittleEndian), ElementsAre(4, 3, 2, 1));
  EXPECT_THAT(Convert::Int32ToBytes(-2, ByteOrder::BigEndian), ElementsAre(0xFF, 0xFF, 0xFF, 0xFE));
  EXPECT_THAT(Convert::UInt32ToBytes(0xFFFFFFFF, ByteOrder::BigEndian), ElementsAre(0xFF, 0xFF, 0xFF, 0xFF));
  // In IEEE 754, 1.0 is 0x3F800000 in single precision and -2.0 starts with 0xC0 in double
  // precision.
  EXPECT_THAT(Convert::FloatToBytes(1.0, ByteOrder::BigEndian), ElementsAre(0x3F, 0x80, 0, 0));
  EXPECT_THAT(Convert::DoubleToBytes(-2.0, ByteOrder::BigEndian), ElementsAre(0xC0, 0, 0, 0, 0, 0, 0, 0));

  for (ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
    std::vector<std::uint8_t> bytes{0xAA};  // the values start at position 2
    const auto append = [&bytes](const std::vector<std::uint8_t>& more) {
      bytes.insert(bytes.end(), more.begin(), more.end());
    };
    append(Convert::Int32ToBytes(std::numeric_limits<std::int32_t>::min(), order));
    append(Convert::UInt32ToBytes(3000000000LL, order));
    append(Convert::Int64ToBytes(std::numeric_limits<std::int64_t>::min() + 1, order));
    append(Convert::FloatToBytes(0.5, order));
    append(Convert::DoubleToBytes(0.1, order));
    // Positions count from 1. After the filler byte at 1 the values start at 2, 6, 10, 18 and 22,
    // and the last one ends at 29.
    EXPECT_EQ(Convert::BytesToInt32(bytes, 2, order), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Convert::BytesToUInt32(bytes, 6, order), 3000000000u);
    EXPECT_EQ(Convert::BytesToInt64(bytes, 10, order), std::numeric_limits<std::int64_t>::min() + 1);
    EXPECT_EQ(Convert::BytesToFloat(bytes, 18, order), 0.5);
    EXPECT_EQ(Convert::BytesToDouble(bytes, 22, order), 0.1);
    // A double at 23 would need byte 30, one more than there is. Position 0 lies before the first
    // byte.
    EXPECT_THROW(Convert::BytesToDouble(bytes, 23, order), std::out_of_range);
    EXPECT_THROW(Convert::BytesToInt32(bytes, 0, order), std::out_of_range);
    EXPECT_THROW(Convert::BytesToInt32(bytes, static_cast<int>(bytes.size()) + 2, order), std::out_of_range);
  }
  // The parameter is wider than 32 bits, so the value arrives whole and can be refused instead of
  // being narrowed at the call.
  EXPECT_THROW(Convert::Int32ToBytes(2147483648LL, ByteOrder::LittleEndian), std::out_of_range);
  EXPECT_THROW(Convert::UInt32ToBytes(-1, ByteOrder::LittleEndian), std::out_of_range);
  EXPECT_THROW(Convert::FloatToBytes(1e39, ByteOrder::LittleEndian), std::out_of_range);
  // Infinity passes through as itself, although the finite 1e39 is too large for a float.
  EXPECT_TRUE(std::isinf(Convert::BytesToFloat(Convert::FloatToBytes(-INFINITY, ByteOrder::LittleEndian), 1,
                                               ByteOrder::LittleEndian)));
}

}  // namespace
}  // namespace coil::test
