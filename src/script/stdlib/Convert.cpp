/*
 * Converts between script values and text or bytes, refusing input that does not convert exactly
 * as asked. The public members are thin: they check size, base or range first, then hand over to
 * shared helpers, to OpenSSL for base64, or to the standard from_chars and to_chars, which ignore
 * the locale. Text parsing goes through TrimmedNumberText, integers through ParseInteger, and
 * packed numbers through PackBits and UnpackBits as raw 64-bit patterns. No state is kept between
 * calls, and each helper that can throw takes the member's name so that the message points at the
 * call the script made.
 */
#include "script/stdlib/Convert.h"

#include <openssl/evp.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace coil::Stdlib {
namespace {

// The padding sign is not listed here; FromBase64String accepts it separately and checks its place
// afterwards.
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 2^53: below it every integer is exactly a double.
constexpr double kExactIntegerLimit = 9007199254740992.0;

// Quotes at most the first 32 bytes of a text, adding dots when it was cut, so an error message
// stays short whatever the input.
std::string QuotedText(std::string_view text) {
  constexpr std::size_t kShown = 32;
  return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

// The limit of 64 MiB also keeps the lengths passed to OpenSSL within an int.
void CheckInputSize(std::size_t length, const char* member) {
  if (length > Convert::kMaxLength) {
    throw std::invalid_argument(std::string("Convert.") + member + ": " + std::to_string(length) +
                                " bytes are more than " + std::to_string(Convert::kMaxLength));
  }
}

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The length is checked before trimming, so surrounding spaces count towards the limit of 256. The
// result is a view into the caller's text, not a copy.
std::string_view TrimmedNumberText(std::string_view text, const char* member) {
  if (text.size() > Convert::kMaxNumberText) {
    throw std::invalid_argument(std::string("Convert.") + member + ": a text of " + std::to_string(text.size()) +
                                " bytes is longer than " + std::to_string(Convert::kMaxNumberText));
  }
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

void CheckBase(int base, const char* member) {
  if (base != 2 && base != 8 && base != 10 && base != 16) {
    throw std::invalid_argument(std::string("Convert.") + member + ": base " + std::to_string(base) +
                                " is not 2, 8, 10 or 16");
  }
}

// Parses the sign apart from the digits and reads the digits as an unsigned 64-bit magnitude, so
// one routine serves both widths and the range check happens before any narrowing.
template <class T>
T ParseInteger(std::string_view original, int base, const char* member) {
  CheckBase(base, member);
  std::string_view text = TrimmedNumberText(original, member);
  const bool negative = !text.empty() && text.front() == '-';
  // Only one sign is removed. In "--5" or "+-5" a minus remains, and from_chars refuses it for an
  // unsigned type.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // The prefix needs a digit after it: a bare "0x" is left whole, parsing stops at the x, and the
  // text is refused as malformed.
  if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // Malformed text is tested before range: from_chars runs past all the digits even on overflow,
  // so a long number followed by a letter is reported as no integer rather than as out of range.
  if (text.empty() || end != text.data() + text.size() || error == std::errc::invalid_argument) {
    throw std::invalid_argument(std::string("Convert.") + member + ": " + QuotedText(original) +
                                " is not an integer in base " + std::to_string(base));
  }
  using Limits = std::numeric_limits<T>;
  // The negative side reaches one further than the positive. For 32 bits, -(min + 1) is
  // 2147483647, which fits, and adding 1 in unsigned arithmetic gives 2147483648; negating min
  // directly would overflow.
  const std::uint64_t limit = negative ? std::uint64_t(-(Limits::min() + 1)) + 1 : std::uint64_t(Limits::max());
  if (error == std::errc::result_out_of_range || magnitude > limit) {
    throw std::out_of_range(std::string("Convert.") + member + ": " + QuotedText(original) + " is outside " +
                            std::to_string(Limits::min()) + ".." + std::to_string(Limits::max()));
  }
  if (!negative) return static_cast<T>(magnitude);
  // Negates without ever forming a positive value that T cannot hold. For magnitude 2147483648 it
  // takes 2147483647, negates it and subtracts 1. Zero is handled apart because magnitude - 1
  // would wrap.
  return magnitude == 0 ? T{0} : static_cast<T>(-static_cast<T>(magnitude - 1) - 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t SequenceLength(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint8_t lead = bytes[at];
  // ASCII bytes stand alone. For longer sequences the lead byte fixes the length and, through low
  // and high, the range allowed for the second byte; later bytes take the plain range 0x80 to
  // 0xBF. So E2 82 AC gives 3, while ED A0 80 gives 0 because A0 is above 9F.
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    // Lands here for continuation bytes, for C0 and C1, which could only start overlong forms, and
    // for anything above F4.
    return 0;
  }
  // A sequence cut off by the end of the input is malformed; this test also keeps the loop below
  // from reading past the span.
  if (bytes.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = bytes[at + i];
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// The offset of the first byte that starts no well-formed sequence, or npos.
std::size_t FirstInvalidUtf8(std::span<const std::uint8_t> bytes) {
  // Advances by whole sequences, so a continuation byte is examined as a lead only when it is
  // misplaced. Empty input gives npos and counts as valid.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string::npos;
}

// Takes the low size bytes of bits, lowest first, and places them from the front or from the back.
// The number 513 in 4 bytes is 01 02 00 00 in little-endian and 00 00 02 01 in big-endian.
// Shifting values makes the result independent of the machine's own byte order.
std::vector<std::uint8_t> PackBits(std::uint64_t bits, std::size_t size, ByteOrder order) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<std::uint8_t>(bits >> (8 * i));
    bytes[order == ByteOrder::LittleEndian ? i : size - 1 - i] = byte;
  }
  return bytes;
}

std::uint64_t UnpackBits(std::span<const std::uint8_t> bytes, int position, std::size_t size, ByteOrder order,
                     const char* member) {
  // The order of the tests matters: position is known to be at least 1 before it is cast, and to
  // lie within the span before the subtraction, so neither wraps. With 8 bytes and size 4,
  // position 5 is the last accepted; position 6 leaves only 3 bytes.
  if (position < 1 || static_cast<std::size_t>(position) - 1 > bytes.size() ||
      bytes.size() - (static_cast<std::size_t>(position) - 1) < size) {
    throw std::out_of_range(std::string("Convert.") + member + ": " + std::to_string(size) +
                            " bytes from position " + std::to_string(position) + " pass the end of " +
                            std::to_string(bytes.size()) + " bytes");
  }
  const std::uint8_t* first = bytes.data() + (position - 1);
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Mirrors PackBits. The byte is widened to 64 bits before the shift, since shifts go up to 56.
    // With size 4 the upper half of the result stays zero.
    const std::uint64_t byte = first[order == ByteOrder::LittleEndian ? i : size - 1 - i];
    bits |= byte << (8 * i);
  }
  return bits;
}

void CheckPackRange(std::int64_t value, std::int64_t low, std::int64_t high, const char* member) {
  if (value < low || value > high) {
    throw std::out_of_range(std::string("Convert.") + member + ": " + std::to_string(value) + " is outside " +
                            std::to_string(low) + ".." + std::to_string(high));
  }
}

std::string NonFiniteText(double value) {
  // NaN must be tested first: it compares false with zero and would otherwise print as "inf".
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::string Convert::ToBase64String(std::span<const std::uint8_t> bytes) {
  CheckInputSize(bytes.size(), "ToBase64String");
  // Each started group of 3 bytes makes 4 characters, and EVP_EncodeBlock also writes a closing
  // zero byte, hence the extra 1. Five bytes need 8 characters and a buffer of 9; the resize then
  // drops the zero.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::vector<std::uint8_t> Convert::FromBase64String(std::string_view text) {
  CheckInputSize(text.size(), "FromBase64String");
  // White space is removed first because the group count and the padding position are worked out
  // on the characters that remain. Error offsets still refer to the original text and count from
  // 0.
  std::string compact;
  compact.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (IsAsciiSpace(c)) continue;
    if (c != '=' && kBase64Alphabet.find(c) == std::string_view::npos) {
      throw std::invalid_argument("Convert.FromBase64String: byte " + std::to_string(at) +
                                  " is not a base64 character");
    }
    compact.push_back(c);
  }
  if (compact.size() % 4 != 0) {
    throw std::invalid_argument("Convert.FromBase64String: " + std::to_string(compact.size()) +
                                " base64 characters are not a whole number of groups of 4");
  }
  // Padding is the distance from the first "=" to the end; without one, find returns npos and min
  // turns that into 0. For "TQ==" it is 2. For "T=Q=" it is 3 and the text is refused.
  const std::size_t padding = compact.size() - std::min(compact.find('='), compact.size());
  const bool paddingAtEnd = padding == 0 || (padding <= 2 && compact.find_first_not_of('=', compact.size() - padding) ==
                                                                 std::string::npos);
  if (!paddingAtEnd) {
    throw std::invalid_argument("Convert.FromBase64String: \"=\" may only end the text, at most twice");
  }
  std::vector<std::uint8_t> bytes(compact.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                      static_cast<int>(compact.size()));
  if (decoded < 0) throw std::invalid_argument("Convert.FromBase64String: the text is not base64");
  // EVP_DecodeBlock counts 3 bytes for every group, padded or not, so the padding is subtracted
  // here: "TQ==" decodes to 3 and leaves 1. Without this the result would end in extra zero bytes.
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  return bytes;
}

std::string Convert::ToHexString(std::span<const std::uint8_t> bytes) {
  // The limit applies to the text produced, so at most 32 MiB of bytes are taken, and what this
  // writes is always within the length FromHexString accepts.
  CheckInputSize(bytes.size() * 2, "ToHexString");
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

std::vector<std::uint8_t> Convert::FromHexString(std::string_view text) {
  CheckInputSize(text.size(), "FromHexString");
  // No separators or white space are skipped, so the length alone decides whether the digits pair
  // up.
  if (text.size() % 2 != 0) {
    throw std::invalid_argument("Convert.FromHexString: " + std::to_string(text.size()) +
                                " hex digits are not a whole number of bytes");
  }
  std::vector<std::uint8_t> bytes(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) {
      throw std::invalid_argument("Convert.FromHexString: byte " + std::to_string(i) + " is not a hex digit");
    }
    // Each byte starts at zero and is visited twice, high digit first: "1F" makes it 0x01, then
    // 0x1F.
    bytes[i / 2] = static_cast<std::uint8_t>(bytes[i / 2] << 4 | digit);
  }
  return bytes;
}

std::int32_t Convert::ToInt32(std::string_view text, int base) {
  return ParseInteger<std::int32_t>(text, base, "ToInt32");
}

std::int64_t Convert::ToInt64(std::string_view text, int base) {
  return ParseInteger<std::int64_t>(text, base, "ToInt64");
}

double Convert::ToDouble(std::string_view original) {
  std::string_view text = TrimmedNumberText(original, "ToDouble");
  // from_chars takes no leading plus, so one is removed here. It is kept before a minus, so that
  // "+-5" fails instead of reading as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also understands "inf" and "nan" without reporting an error, so finiteness has to
  // be tested separately to refuse them.
  if (text.empty() || end != text.data() + text.size() || error == std::errc::invalid_argument ||
      (error == std::errc{} && !std::isfinite(value))) {
    throw std::invalid_argument("Convert.ToDouble: " + QuotedText(original) + " is not a finite decimal number");
  }
  // Applies to well-formed numbers too large for a double, such as 1e999, and also to ones too
  // small, such as 1e-999.
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range("Convert.ToDouble: " + QuotedText(original) + " is outside the range of a number");
  }
  return value;
}

bool Convert::ToBoolean(std::string_view original) {
  const std::string_view text = TrimmedNumberText(original, "ToBoolean");
  // Folds only the ASCII letters of the text, so the words passed in must be lower case.
  const auto equalsIgnoringCase = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char c = text[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  throw std::invalid_argument("Convert.ToBoolean: " + QuotedText(original) + " is neither true nor false");
}

std::string Convert::ToString(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // Integral values go through the integer overload, so 100000 does not come out as "1e+05". The
  // limit also keeps the cast within int64; 1e20 skips it and prints in the shortest form.
  if (value == std::trunc(value) && std::fabs(value) < kExactIntegerLimit) {
    return ToString(static_cast<std::int64_t>(value));
  }
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

std::string Convert::ToString(std::int64_t value, int base) {
  CheckBase(base, "ToString");
  // The longest result is the smallest int64 in base 2, a sign and 64 digits, which fits in 72.
  // Negative values print as a sign and magnitude, so -255 in base 16 is "-ff", without a prefix.
  std::array<char, 72> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, base);
  return std::string(text.data(), result.ptr);
}

std::string Convert::ToFixed(double value, int decimals) {
  constexpr int kMaxDecimals = 17;
  if (decimals < 0 || decimals > kMaxDecimals) {
    throw std::out_of_range("Convert.ToFixed: " + std::to_string(decimals) + " decimals are outside 0.." +
                            std::to_string(kMaxDecimals));
  }
  if (!std::isfinite(value)) return NonFiniteText(value);
  // The largest double has 309 digits before the point.
  std::array<char, 340> text{};
  // Rounding works on the double's exact value, not on its decimal spelling: 1.005 is stored
  // slightly below that, so 2 decimals give "1.00".
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  return std::string(text.data(), result.ptr);
}

std::string Convert::GetUtf8String(std::span<const std::uint8_t> bytes) {
  CheckInputSize(bytes.size(), "GetUtf8String");
  // The whole input is checked before the string is built, so no partial text is ever returned.
  if (const std::size_t at = FirstInvalidUtf8(bytes); at != std::string::npos) {
    throw std::invalid_argument("Convert.GetUtf8String: byte " + std::to_string(at) +
                                " starts no well-formed UTF-8 sequence");
  }
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Convert::IsValidUtf8(std::span<const std::uint8_t> bytes) {
  CheckInputSize(bytes.size(), "IsValidUtf8");
  return FirstInvalidUtf8(bytes) == std::string::npos;
}

std::vector<std::uint8_t> Convert::Int32ToBytes(std::int64_t value, ByteOrder order) {
  // The parameter is 64 bits wide so that an oversized value arrives intact and is refused here
  // rather than wrapped by the cast. A negative value is packed as two's complement: -2 in
  // little-endian is FE FF FF FF.
  CheckPackRange(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
             "Int32ToBytes");
  return PackBits(static_cast<std::uint32_t>(value), 4, order);
}

std::vector<std::uint8_t> Convert::UInt32ToBytes(std::int64_t value, ByteOrder order) {
  // Refuses -1, which the cast would otherwise turn into 4294967295.
  CheckPackRange(value, 0, std::numeric_limits<std::uint32_t>::max(), "UInt32ToBytes");
  return PackBits(static_cast<std::uint32_t>(value), 4, order);
}

std::vector<std::uint8_t> Convert::Int64ToBytes(std::int64_t value, ByteOrder order) {
  return PackBits(static_cast<std::uint64_t>(value), 8, order);
}

std::vector<std::uint8_t> Convert::FloatToBytes(double value, ByteOrder order) {
  // Infinities and NaN skip the range check because a float can represent them. Finite values
  // within range may still lose precision when rounded to the nearest float.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    throw std::out_of_range("Convert.FloatToBytes: " + ToString(value) + " is beyond the range of a float");
  }
  return PackBits(std::bit_cast<std::uint32_t>(static_cast<float>(value)), 4, order);
}

std::vector<std::uint8_t> Convert::DoubleToBytes(double value, ByteOrder order) {
  return PackBits(std::bit_cast<std::uint64_t>(value), 8, order);
}

std::int32_t Convert::BytesToInt32(std::span<const std::uint8_t> bytes, int position, ByteOrder order) {
  // Narrowing to 32 bits before the signed cast restores the sign: four FF bytes give -1, not
  // 4294967295.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(UnpackBits(bytes, position, 4, order, "BytesToInt32")));
}

std::uint32_t Convert::BytesToUInt32(std::span<const std::uint8_t> bytes, int position, ByteOrder order) {
  return static_cast<std::uint32_t>(UnpackBits(bytes, position, 4, order, "BytesToUInt32"));
}

std::int64_t Convert::BytesToInt64(std::span<const std::uint8_t> bytes, int position, ByteOrder order) {
  return static_cast<std::int64_t>(UnpackBits(bytes, position, 8, order, "BytesToInt64"));
}

double Convert::BytesToFloat(std::span<const std::uint8_t> bytes, int position, ByteOrder order) {
  const auto bits = static_cast<std::uint32_t>(UnpackBits(bytes, position, 4, order, "BytesToFloat"));
  // Widening to double is exact but does not undo the rounding of FloatToBytes: a packed 0.1 reads
  // back as about 0.10000000149.
  return std::bit_cast<float>(bits);
}

double Convert::BytesToDouble(std::span<const std::uint8_t> bytes, int position, ByteOrder order) {
  // All 64 bits are kept, so finite values from DoubleToBytes come back unchanged when the same
  // byte order is used.
  return std::bit_cast<double>(UnpackBits(bytes, position, 8, order, "BytesToDouble"));
}

}  // namespace coil::Stdlib
