#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace coil::Stdlib {

// The order of the bytes of a packed number.
enum class ByteOrder : std::uint8_t { LittleEndian, BigEndian };

// Conversions that scripts need and Lua lacks or does loosely: base64 and
// hex, integers in a base with range checks, locale-free number text,
// checked UTF-8 and fixed-size packing of numbers. Every input comes from
// scripts: it is bounded in length and a value that does not convert throws
// std::invalid_argument (bad text) or std::out_of_range (a value that does
// not fit) naming the member, never a wrapped or truncated result.
class Convert {
public:
  // Texts and byte arrays taken, and results made.
  static constexpr std::size_t kMaxLength = 64u * 1024u * 1024u;
  // Number texts taken (digits, sign, prefix and surrounding spaces).
  static constexpr std::size_t kMaxNumberText = 256;

  // RFC 4648 base64 with padding; the reader skips ASCII white space.
  static std::string ToBase64String(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> FromBase64String(std::string_view text);

  // Two upper-case digits per byte; the reader takes either case.
  static std::string ToHexString(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> FromHexString(std::string_view text);

  // An integer in base 2, 8, 10 or 16 with an optional sign (and "0x" in
  // base 16), surrounding spaces allowed; out of range is an error.
  static std::int32_t ToInt32(std::string_view text, int base = 10);
  static std::int64_t ToInt64(std::string_view text, int base = 10);
  // A finite decimal number ("1.5", "-2e-3"), whatever the locale.
  static double ToDouble(std::string_view text);
  // "true" or "false" in any letter case, surrounding spaces allowed.
  static bool ToBoolean(std::string_view text);

  // The shortest text that reads back as the same number; integral values
  // up to 2^53 print without a fraction. Infinities and NaN print as
  // "inf", "-inf" and "nan".
  static std::string ToString(double value);
  static std::string ToString(std::int64_t value, int base = 10);
  // Exactly `decimals` digits after the point (0..17), rounded.
  static std::string ToFixed(double value, int decimals);

  // UTF-8: the reader refuses malformed sequences, overlong forms,
  // surrogates and code points past U+10FFFF, naming the byte offset.
  static std::string GetUtf8String(std::span<const std::uint8_t> bytes);
  static bool IsValidUtf8(std::span<const std::uint8_t> bytes);

  // Fixed-size packing. Positions count from 1, as in Lua strings; the
  // value must lie within the type's range (a float's magnitude too).
  static std::vector<std::uint8_t> Int32ToBytes(std::int64_t value, ByteOrder order);
  static std::vector<std::uint8_t> UInt32ToBytes(std::int64_t value, ByteOrder order);
  static std::vector<std::uint8_t> Int64ToBytes(std::int64_t value, ByteOrder order);
  static std::vector<std::uint8_t> FloatToBytes(double value, ByteOrder order);
  static std::vector<std::uint8_t> DoubleToBytes(double value, ByteOrder order);
  static std::int32_t BytesToInt32(std::span<const std::uint8_t> bytes, int position, ByteOrder order);
  static std::uint32_t BytesToUInt32(std::span<const std::uint8_t> bytes, int position, ByteOrder order);
  static std::int64_t BytesToInt64(std::span<const std::uint8_t> bytes, int position, ByteOrder order);
  static double BytesToFloat(std::span<const std::uint8_t> bytes, int position, ByteOrder order);
  static double BytesToDouble(std::span<const std::uint8_t> bytes, int position, ByteOrder order);
};

}  // namespace coil::Stdlib
