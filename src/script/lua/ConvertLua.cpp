#include <optional>

#include "bind/Bind.h"
#include "script/lua/StdlibBindings.h"
#include "script/stdlib/Convert.h"

namespace coil::Lua {
namespace {

using Stdlib::ByteOrder;
using Bytes = std::span<const std::uint8_t>;

// Packing takes the byte order, and the readers the position, as optional trailing arguments.
ByteOrder OrderOf(std::optional<ByteOrder> order) { return order.value_or(ByteOrder::LittleEndian); }

template <auto Write, class V>
auto Packer() {
  return [](V value, std::optional<ByteOrder> order) { return Write(value, OrderOf(order)); };
}

template <auto Read>
auto Reader() {
  return [](Bytes bytes, std::optional<int> position, std::optional<ByteOrder> order) {
    return Read(bytes, position.value_or(1), OrderOf(order));
  };
}

}  // namespace

void BindConvert(Script::Binder& b) {
  using Stdlib::Convert;
  b.Enum<ByteOrder>("Std.ByteOrder", "The order of the bytes of a packed number.")
      .Value("LittleEndian", ByteOrder::LittleEndian, "Least significant byte first (the default).")
      .Value("BigEndian", ByteOrder::BigEndian, "Most significant byte first (network order).");
  b.Class<Convert>("Std.Convert",
                   "Conversions between bytes, texts and numbers; input is bounded (64 MiB, number texts 256 "
                   "bytes) and a value that does not convert is an error, never wrapped or cut.")
      .Static("ToBase64String", &Convert::ToBase64String, "The bytes in base64, with padding.", Script::Params{"bytes"})
      .Static("FromBase64String", &Convert::FromBase64String,
              "The bytes of a base64 text; white space is skipped, anything else outside the alphabet is an error.",
              Script::Params{"text"})
      .Static("ToHexString", &Convert::ToHexString, "Two upper-case hex digits per byte.", Script::Params{"bytes"})
      .Static("FromHexString", &Convert::FromHexString, "The bytes of an even number of hex digits, either case.",
              Script::Params{"text"})
      .Static(
          "ToInt32",
          [](std::string_view text, std::optional<int> base) { return Convert::ToInt32(text, base.value_or(10)); },
          "A 32-bit integer in base 2, 8, 10 (the default) or 16, with an optional sign (and \"0x\" in base 16); "
          "out of range is an error.", Script::Params{"text", "base"})
      .Static(
          "ToInt64",
          [](std::string_view text, std::optional<int> base) { return Convert::ToInt64(text, base.value_or(10)); },
          "The same for a 64-bit integer.", Script::Params{"text", "base"})
      .Static("ToDouble", &Convert::ToDouble, "A finite decimal number such as \"-1.5e3\", whatever the locale.",
              Script::Params{"text"})
      .Static("ToBoolean", &Convert::ToBoolean, "\"true\" or \"false\" in any letter case.", Script::Params{"text"})
      .Static(
          "ToString", [](std::int64_t value) { return Convert::ToString(value); }, "An integer in decimal.",
          Script::Params{"value"})
      .Static(
          "ToString", [](double value) { return Convert::ToString(value); },
          "The shortest text that reads back as the same number; integral values print without a fraction.",
          Script::Params{"value"})
      .Static(
          "ToString", [](bool value) { return std::string(value ? "true" : "false"); }, "\"true\" or \"false\".",
          Script::Params{"value"})
      .Static(
          "ToString", [](std::int64_t value, int base) { return Convert::ToString(value, base); },
          "An integer in base 2, 8, 10 or 16 (lower-case digits, a sign when negative).",
          Script::Params{"value", "base"})
      .Static("ToFixed", &Convert::ToFixed, "A number with exactly so many decimals (0..17), rounded.",
              Script::Params{"value", "decimals"})
      .Static(
          "GetUtf8Bytes", [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); },
          "The bytes of a text.", Script::Params{"text"})
      .Static("GetUtf8String", &Convert::GetUtf8String,
              "The bytes as text; malformed UTF-8 (overlong forms and surrogates too) is an error naming the byte.",
              Script::Params{"bytes"})
      .Static("IsValidUtf8", &Convert::IsValidUtf8, "Whether the bytes are well-formed UTF-8.", Script::Params{"bytes"})
      .Static("Int32ToBytes", Packer<&Convert::Int32ToBytes, std::int64_t>(), "4 bytes of a signed 32-bit integer.",
              Script::Params{"value", "byteOrder"})
      .Static("UInt32ToBytes", Packer<&Convert::UInt32ToBytes, std::int64_t>(),
              "4 bytes of an unsigned 32-bit integer.", Script::Params{"value", "byteOrder"})
      .Static("Int64ToBytes", Packer<&Convert::Int64ToBytes, std::int64_t>(), "8 bytes of a 64-bit integer.",
              Script::Params{"value", "byteOrder"})
      .Static("FloatToBytes", Packer<&Convert::FloatToBytes, double>(),
              "4 bytes of a 32-bit float; a finite value beyond its range is an error.",
              Script::Params{"value", "byteOrder"})
      .Static("DoubleToBytes", Packer<&Convert::DoubleToBytes, double>(), "8 bytes of a 64-bit float.",
              Script::Params{"value", "byteOrder"})
      .Static("BytesToInt32", Reader<&Convert::BytesToInt32>(),
              "The signed 32-bit integer at a position (from 1, the default).",
              Script::Params{"bytes", "position", "byteOrder"})
      .Static("BytesToUInt32", Reader<&Convert::BytesToUInt32>(), "The unsigned 32-bit integer at a position.",
              Script::Params{"bytes", "position", "byteOrder"})
      .Static("BytesToInt64", Reader<&Convert::BytesToInt64>(), "The 64-bit integer at a position.",
              Script::Params{"bytes", "position", "byteOrder"})
      .Static("BytesToFloat", Reader<&Convert::BytesToFloat>(), "The 32-bit float at a position.",
              Script::Params{"bytes", "position", "byteOrder"})
      .Static("BytesToDouble", Reader<&Convert::BytesToDouble>(), "The 64-bit float at a position.",
              Script::Params{"bytes", "position", "byteOrder"});
}

}  // namespace coil::Lua
