#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/JsonParse.h"
#include "engine/math/Vector3.h"

// Small helpers over RapidJSON for the asset readers (internal to the engine).
namespace coil::json {

// Parses an asset or settings file (json::Parse). False with a message
// naming the offset of the fault.
bool ParseFile(std::span<const std::uint8_t> bytes, rapidjson::Document& document, std::string& error,
               int maxDepth = kMaxDepth);

const rapidjson::Value* Member(const rapidjson::Value& object, std::string_view key);

// Conversions of one value; none when the value has another shape.
std::optional<float> ToFloat(const rapidjson::Value& value);
std::optional<int> ToInt(const rapidjson::Value& value);
// [x, y] or [x, y, z] (z defaults to 0).
std::optional<Vector3> ToVector3(const rapidjson::Value& value);
std::optional<Vector2> ToVector2(const rapidjson::Value& value);
// [x, y, width, height].
std::optional<Rect> ToRect(const rapidjson::Value& value);
// [r, g, b] or [r, g, b, a] with channels in 0..1, or "#RRGGBB" / "#RRGGBBAA".
std::optional<Color> ToColor(const rapidjson::Value& value);

std::string_view ToStringView(const rapidjson::Value& value);

}  // namespace coil::json
