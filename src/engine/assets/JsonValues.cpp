/*
 * Reads typed values out of parsed JSON for the asset readers. The converters answer none, and
 * Member null, when a value has the wrong type or shape, so the caller words the message;
 * ParseFile alone writes an error text. Vectors, rectangles and numeric colors go through
 * ReadFloats, which checks the element count and each number.
 */
#include "engine/assets/JsonValues.h"

#include <charconv>
#include <cmath>

namespace coil::json {

bool ParseFile(std::span<const std::uint8_t> bytes, rapidjson::Document& document, std::string& error,
               int maxDepth) {
  ParseError fault;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (Parse(text, document, fault, maxDepth)) return true;
  error = "invalid JSON at offset " + std::to_string(fault.offset) + ": " + fault.reason;
  return false;
}

// Answers null for a value that is no object, on which FindMember may not be called. The key is
// referenced with its length, neither copied nor expected to end in a zero. The result points into
// the object and is valid only while that stays unchanged.
const rapidjson::Value* Member(const rapidjson::Value& object, std::string_view key) {
  if (!object.IsObject()) return nullptr;
  const auto found = object.FindMember(
      rapidjson::Value(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size()))));
  return found == object.MemberEnd() ? nullptr : &found->value;
}

std::optional<float> ToFloat(const rapidjson::Value& value) {
  if (!value.IsNumber()) return std::nullopt;
  const double number = value.GetDouble();
  if (!std::isfinite(number)) return std::nullopt;
  return static_cast<float>(number);
}

// Takes only numbers written as integers that fit an int: 3.0 and 3000000000 both answer none.
std::optional<int> ToInt(const rapidjson::Value& value) {
  if (value.IsInt()) return value.GetInt();
  return std::nullopt;
}

namespace {

// The buffer out must have room for maximum floats. Elements the array lacks keep the caller's
// values, which is how defaults work here. On failure out may be partly written.
bool ReadFloats(const rapidjson::Value& value, float* out, rapidjson::SizeType minimum, rapidjson::SizeType maximum) {
  if (!value.IsArray() || value.Size() < minimum || value.Size() > maximum) return false;
  for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
    const auto number = ToFloat(value[i]);
    if (!number) return false;
    out[i] = *number;
  }
  return true;
}

// Takes "#rrggbb" or "#rrggbbaa"; without the last pair alpha stays 255. "#ff800040" gives r 255,
// g 128, b 0, a 64.
std::optional<Color> ParseHexColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  Color32 bytes{0, 0, 0, 255};
  std::uint8_t* channels[] = {&bytes.r, &bytes.g, &bytes.b, &bytes.a};
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    unsigned value = 0;
    const char* begin = text.data() + 1 + 2 * i;
    const auto [end, fault] = std::from_chars(begin, begin + 2, value, 16);
    // Parsing stops at the first character that is no hex digit, so "1g" succeeds with one digit;
    // comparing end catches that.
    if (fault != std::errc() || end != begin + 2) return std::nullopt;
    *channels[i] = static_cast<std::uint8_t>(value);
  }
  return Color::FromColor32(bytes);
}

}  // namespace

// Two numbers are enough: [3, 4] gives z = 0.
std::optional<Vector3> ToVector3(const rapidjson::Value& value) {
  float v[3] = {0, 0, 0};
  if (!ReadFloats(value, v, 2, 3)) return std::nullopt;
  return Vector3{v[0], v[1], v[2]};
}

std::optional<Vector2> ToVector2(const rapidjson::Value& value) {
  float v[2] = {0, 0};
  if (!ReadFloats(value, v, 2, 2)) return std::nullopt;
  return Vector2{v[0], v[1]};
}

std::optional<Rect> ToRect(const rapidjson::Value& value) {
  float v[4] = {0, 0, 0, 0};
  if (!ReadFloats(value, v, 4, 4)) return std::nullopt;
  return Rect{v[0], v[1], v[2], v[3]};
}

std::optional<Color> ToColor(const rapidjson::Value& value) {
  if (value.IsString()) return ParseHexColor(ToStringView(value));
  // Alpha starts at 1, so three numbers make an opaque color.
  float v[4] = {0, 0, 0, 1};
  if (!ReadFloats(value, v, 3, 4)) return std::nullopt;
  return Color{v[0], v[1], v[2], v[3]};
}

// The view points into the JSON value and must not outlive it. An empty string and a value of
// another type look alike, so check IsString where that matters.
std::string_view ToStringView(const rapidjson::Value& value) {
  return value.IsString() ? std::string_view(value.GetString(), value.GetStringLength()) : std::string_view();
}

}  // namespace coil::json
