/*
 * Gives component decoders typed access to one JSON object while keeping track of what they asked
 * for. Each accessor goes through Find, which notes the field name, and then converts the value or
 * records a fault through Fail. The decoder can thus read on without checking for errors; the
 * caller looks at Failed() once it is done, and then at UnreadFields(), which compares the
 * object's keys with the noted names.
 */
#include "engine/assets/TemplateFieldReader.h"

#include <algorithm>

#include "engine/assets/EngineAssetReaders.h"
#include "engine/assets/JsonValues.h"

namespace coil {
namespace {

// The header passes the object as a void pointer, which keeps the JSON library out of it. The
// pointer has to come from a rapidjson::Value.
const rapidjson::Value& Fields(const void* fields) { return *static_cast<const rapidjson::Value*>(fields); }

// Keys of a component entry that are not fields of its class.
bool IsEntryKey(std::string_view key) { return key == "class" || key == "enabled"; }

}  // namespace

// Keeps only a pointer to the fields and a reference to the source, so both must outlive the
// reader. The class name is copied.
TemplateFieldReader::TemplateFieldReader(const void* fields, std::string_view className, const AssetSource& source)
    : m_fields(fields), m_className(className), m_source(source) {}

const void* TemplateFieldReader::Find(std::string_view field) {
  // Noted before the lookup and whatever the value's type, since this records what the class
  // knows. A field read twice is noted once.
  if (std::find(m_read.begin(), m_read.end(), field) == m_read.end()) m_read.emplace_back(field);
  return json::Member(Fields(m_fields), field);
}

void TemplateFieldReader::Fail(std::string_view field, std::string_view expected) {
  // The first fault wins; later ones are dropped. A non-empty m_error is also what Failed() tests,
  // so the message doubles as the flag.
  if (!m_error.empty()) return;
  m_error = "the field \"" + std::string(field) + "\" of " + m_className + " is " + std::string(expected);
}

std::optional<bool> TemplateFieldReader::Bool(std::string_view field) {
  const auto* value = static_cast<const rapidjson::Value*>(Find(field));
  if (value == nullptr) return std::nullopt;
  if (!value->IsBool()) {
    Fail(field, "true or false");
    return std::nullopt;
  }
  return value->GetBool();
}

std::optional<int> TemplateFieldReader::Int(std::string_view field) {
  const auto* value = static_cast<const rapidjson::Value*>(Find(field));
  if (value == nullptr) return std::nullopt;
  const auto number = json::ToInt(*value);
  // number is already empty when the conversion fails, so returning it below answers none, as for
  // an absent field. Only the recorded error tells the two apart.
  if (!number) Fail(field, "a whole number");
  return number;
}

std::optional<float> TemplateFieldReader::Float(std::string_view field) {
  const auto* value = static_cast<const rapidjson::Value*>(Find(field));
  if (value == nullptr) return std::nullopt;
  const auto number = json::ToFloat(*value);
  if (!number) Fail(field, "a number");
  return number;
}

std::optional<std::string> TemplateFieldReader::String(std::string_view field) {
  const auto* value = static_cast<const rapidjson::Value*>(Find(field));
  if (value == nullptr) return std::nullopt;
  if (!value->IsString()) {
    Fail(field, "a string");
    return std::nullopt;
  }
  return std::string(json::ToStringView(*value));
}

std::optional<Color> TemplateFieldReader::ColorValue(std::string_view field) {
  const auto* value = static_cast<const rapidjson::Value*>(Find(field));
  if (value == nullptr) return std::nullopt;
  const auto color = json::ToColor(*value);
  if (!color) Fail(field, "a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
  return color;
}

std::optional<Vector3> TemplateFieldReader::Vector(std::string_view field) {
  const auto* value = static_cast<const rapidjson::Value*>(Find(field));
  if (value == nullptr) return std::nullopt;
  const auto vector = json::ToVector3(*value);
  if (!vector) Fail(field, "a vector: [x, y] or [x, y, z]");
  return vector;
}

std::optional<std::vector<std::string>> TemplateFieldReader::Strings(std::string_view field) {
  const auto* value = static_cast<const rapidjson::Value*>(Find(field));
  if (value == nullptr) return std::nullopt;
  // The array test comes first because Begin() and End() may only be called on an array. An empty
  // list passes and answers an empty vector, which differs from none.
  const bool allStrings = value->IsArray() && std::all_of(value->Begin(), value->End(),
                                                          [](const rapidjson::Value& v) { return v.IsString(); });
  if (!allStrings) {
    Fail(field, "a list of strings");
    return std::nullopt;
  }
  std::vector<std::string> strings;
  strings.reserve(value->Size());
  for (const auto& item : value->GetArray()) strings.emplace_back(json::ToStringView(item));
  return strings;
}

std::shared_ptr<Asset> TemplateFieldReader::AssetRef(std::string_view field, AssetKind kind) {
  const auto name = String(field);
  // An absent field and an empty name both give null without a fault. A value that is not a string
  // gives null too, but String has already recorded the error.
  if (!name || name->empty()) return nullptr;
  // The last argument names the place of the reference, for example "SpriteRenderer.sprite".
  return detail::ResolveReference(m_source, kind, *name, m_className + "." + std::string(field));
}

std::vector<std::shared_ptr<Asset>> TemplateFieldReader::AssetRefs(std::string_view field, AssetKind kind) {
  std::vector<std::shared_ptr<Asset>> assets;
  const auto names = Strings(field);
  if (!names) return assets;
  const std::string referrer = m_className + "." + std::string(field);
  for (const auto& name : *names) {
    // Names that resolve to null are skipped, so the result can be shorter than the list and
    // positions need not match: if the second of three fails, the third moves to index 1.
    if (auto asset = detail::ResolveReference(m_source, kind, name, referrer)) assets.push_back(std::move(asset));
  }
  return assets;
}

// Meaningful only after the decoder has run; before that, every field of the class would count as
// unread.
std::vector<std::string> TemplateFieldReader::UnreadFields() const {
  std::vector<std::string> unread;
  for (const auto& member : Fields(m_fields).GetObject()) {
    const std::string_view key = json::ToStringView(member.name);
    if (!IsEntryKey(key) && std::find(m_read.begin(), m_read.end(), key) == m_read.end()) unread.emplace_back(key);
  }
  return unread;
}

}  // namespace coil
