// The standard library's readers of script text: a regular expression (the
// input's first line the pattern, the rest the subject), a URI, date and
// time-span texts, rich-text markup and the conversions' readers (base64,
// hex, integers in each base, numbers, UTF-8 and packed numbers). Each either reads its input or
// refuses it with its own error; what is read keeps its properties: matches
// lie inside the subject in order and, with the pieces Split leaves, make it
// up again; escaping round-trips; a parsed date or span writes and reads back
// as itself; markup without tags is its own plain text; a converted value
// writes and reads back as itself, an integer that fits 32 bits reads the
// same as a 32-bit one, and the UTF-8 check agrees with a decoder.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichTextMarkup.h"
#include "script/stdlib/Convert.h"
#include "script/stdlib/DateTime.h"
#include "script/stdlib/Regex.h"
#include "script/stdlib/TimeSpan.h"
#include "script/stdlib/Uri.h"
#include "support/FuzzSupport.h"

namespace {

using namespace coil;

void CheckRegex(std::string_view input) {
  const std::size_t newline = input.find('\n');
  const std::string_view pattern = input.substr(0, newline);
  const std::string_view subject = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  std::optional<Stdlib::Regex> regex;
  try {
    regex.emplace(pattern);
  } catch (const std::invalid_argument&) {
    return;
  }
  try {
    int end = 0;
    std::string rebuilt;
    const auto matches = regex->Matches(subject);
    for (const Stdlib::RegexMatch& match : matches) {
      COIL_FUZZ_CHECK(match.Index() >= end, "matches overlap or go backwards");
      COIL_FUZZ_CHECK(match.Index() + match.Length() <= static_cast<int>(subject.size()), "a match leaves the subject");
      end = match.Index() + match.Length();
    }
    const auto pieces = regex->Split(subject);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      rebuilt += pieces[i];
      // The matches between pieces, empty ones at either end left out.
      while (next < matches.size() && matches[next].Length() == 0 &&
             (matches[next].Index() == 0 || matches[next].Index() == static_cast<int>(subject.size()))) {
        ++next;
      }
      if (i + 1 < pieces.size() && next < matches.size()) rebuilt += matches[next++].Value();
    }
    COIL_FUZZ_CHECK(rebuilt == subject, "the pieces and the matches do not make up the subject");
  } catch (const std::invalid_argument&) {
    COIL_FUZZ_CHECK(!fuzz::IsValidUtf8(subject), "a valid subject was refused");
  } catch (const std::runtime_error&) {
    // A match over its limits.
  }
}

void CheckUri(std::string_view input) {
  const std::string escaped = Stdlib::Uri::EscapeDataString(input);
  COIL_FUZZ_CHECK(Stdlib::Uri::UnescapeDataString(escaped) == input, "escaping does not round-trip");
  try {
    const Stdlib::Uri uri(input);
    COIL_FUZZ_CHECK(Stdlib::Uri(uri.AbsoluteUri()) == uri, "a URI does not read back as itself");
  } catch (const std::invalid_argument&) {
  }
}

void CheckTimes(std::string_view input) {
  try {
    const Stdlib::DateTime date = Stdlib::DateTime::Parse(input);
    COIL_FUZZ_CHECK(Stdlib::DateTime::Parse(date.ToIsoString()) == date, "a date does not read back as itself");
  } catch (const std::invalid_argument&) {
  }
  try {
    const Stdlib::TimeSpan span = Stdlib::TimeSpan::Parse(input);
    COIL_FUZZ_CHECK(Stdlib::TimeSpan::Parse(span.ToString()) == span, "a span does not read back as itself");
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
}

void CheckMarkup(std::string_view input) {
  const auto lines = UI::RichTextMarkup::Parse(input, Color::White(), 12);
  COIL_FUZZ_CHECK(!lines.empty(), "no line");
  if (input.find('<') == std::string_view::npos && input.size() <= UI::RichTextMarkup::kMaxLength) {
    COIL_FUZZ_CHECK(UI::RichTextMarkup::PlainText(input) == input, "text without tags changed");
  }
}

template <class Read, class Write>
void CheckRoundTrip(std::string_view input, Read read, Write write, const char* what) {
  try {
    const auto value = read(input);
    COIL_FUZZ_CHECK(read(write(value)) == value, what);
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
}

void CheckConversions(std::string_view input) {
  using Stdlib::Convert;
  using Bytes = std::vector<std::uint8_t>;
  const Bytes bytes(input.begin(), input.end());
  COIL_FUZZ_CHECK(Convert::FromBase64String(Convert::ToBase64String(bytes)) == bytes, "base64 does not round-trip");
  COIL_FUZZ_CHECK(Convert::FromHexString(Convert::ToHexString(bytes)) == bytes, "hex does not round-trip");
  CheckRoundTrip(input, &Convert::FromBase64String, [](const Bytes& b) { return Convert::ToBase64String(b); },
                 "decoded base64 does not read back as itself");
  CheckRoundTrip(input, &Convert::FromHexString, [](const Bytes& b) { return Convert::ToHexString(b); },
                 "decoded hex does not read back as itself");
  for (int base : {2, 8, 10, 16}) {
    std::optional<std::int64_t> wide;
    try {
      wide = Convert::ToInt64(input, base);
      COIL_FUZZ_CHECK(Convert::ToInt64(Convert::ToString(*wide, base), base) == *wide, "an integer changed");
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    try {
      const std::int32_t narrow = Convert::ToInt32(input, base);
      COIL_FUZZ_CHECK(wide == narrow, "a 32-bit integer reads otherwise than a 64-bit one");
    } catch (const std::out_of_range&) {
      COIL_FUZZ_CHECK(!wide || *wide < INT32_MIN || *wide > INT32_MAX, "a 32-bit integer was refused");
    } catch (const std::invalid_argument&) {
      COIL_FUZZ_CHECK(!wide, "a 64-bit integer is no 32-bit one");
    }
  }
  CheckRoundTrip(input, &Convert::ToDouble, [](double value) { return Convert::ToString(value); },
                 "a number does not read back as itself");
  COIL_FUZZ_CHECK(Convert::IsValidUtf8(bytes) == fuzz::IsValidUtf8(input), "the UTF-8 checks disagree");
  if (bytes.size() >= 8) {
    for (auto order : {Stdlib::ByteOrder::LittleEndian, Stdlib::ByteOrder::BigEndian}) {
      const Bytes head(bytes.begin(), bytes.begin() + 8);
      COIL_FUZZ_CHECK(Convert::Int64ToBytes(Convert::BytesToInt64(bytes, 1, order), order) == head,
                      "a packed integer changed");
      COIL_FUZZ_CHECK(Convert::DoubleToBytes(Convert::BytesToDouble(bytes, 1, order), order) == head,
                      "a packed double changed");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 8) {
    case 0: CheckRegex(input); break;
    case 1: CheckUri(input); break;
    case 2: CheckTimes(input); break;
    case 3: CheckMarkup(input); break;
    default: CheckConversions(input); break;
  }
  return 0;
}
