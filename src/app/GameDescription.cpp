/*
 * Turns a game folder's JSON description into a checked GameDescription. Read loads the file's
 * bytes and hands them to Parse, which stops at the first fault and sets error to a phrase without
 * a subject, such as "must hold a JSON object". Read then puts the quoted path in front to make a
 * whole line. Parse alone gives just the phrase, so its direct callers have to name the source
 * themselves.
 */
#include "app/GameDescription.h"

#include <fstream>
#include <iterator>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/JsonParse.h"

namespace coil {
namespace {

// Dotted names of letters, digits and underscores: what require resolves
// inside LuaScripts/ and nothing that could step out of it.
bool IsModuleName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.back() == '.') return false;
  char previous = 0;
  for (const char c : name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    // A dot passes only after a character that is not a dot: "game.Main" is accepted, "game..Main"
    // fails at its second dot, and a slash or space fails anywhere.
    if (!word && !(c == '.' && previous != '.')) return false;
    previous = c;
  }
  return true;
}

std::optional<std::string> StringMember(const rapidjson::Value& object, const char* key, std::string& error) {
  const auto member = object.FindMember(key);
  if (member == object.MemberEnd()) {
    error = std::string("has no \"") + key + "\"";
    return std::nullopt;
  }
  if (!member->value.IsString() || member->value.GetStringLength() == 0) {
    error = std::string("needs a non-empty string for \"") + key + "\"";
    return std::nullopt;
  }
  // Copies by length, since a JSON string may hold an escaped zero character that would end a
  // plain C string early.
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

// The text as a JSON string: quoted, with control characters escaped, so
// that a message holding it stays on one line.
std::string JsonQuoted(const std::string& text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

std::optional<GameDescription> GameDescription::Parse(std::string_view json, std::string& error) {
  rapidjson::Document document;
  if (json::ParseError fault; !json::Parse(json, document, fault)) {
    error = "is not valid JSON: " + json::Describe(fault);
    return std::nullopt;
  }
  if (!document.IsObject()) {
    error = "must hold a JSON object";
    return std::nullopt;
  }
  GameDescription game;
  std::optional<std::string> name = StringMember(document, "name", error);
  if (!name) return std::nullopt;
  std::optional<std::string> entry = StringMember(document, "entry", error);
  if (!entry) return std::nullopt;
  if (!IsModuleName(*entry)) {
    error = "needs a script name such as \"game.Main\" for \"entry\", not " + JsonQuoted(*entry);
    return std::nullopt;
  }
  game.name = std::move(*name);
  game.entry = std::move(*entry);
  const rapidjson::Value& root = document;
  if (const auto options = root.FindMember("options"); options != root.MemberEnd()) {
    // An empty object is fine and gives "{}", the same text as when the key is absent; null, an
    // array or a number is refused.
    if (!options->value.IsObject()) {
      error = "needs an object for \"options\"";
      return std::nullopt;
    }
    // Writes the parsed object out again without the file's spacing, so {"mapType": 1} reaches the
    // scripts as {"mapType":1}.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    options->value.Accept(writer);
    game.optionsJson.assign(buffer.GetString(), buffer.GetSize());
  }
  return game;
}

std::optional<GameDescription> GameDescription::Read(const std::filesystem::path& folder, std::string& error) {
  const std::filesystem::path path = folder / kFileName;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "'" + path.string() + "' is missing: a game folder needs a " + kFileName;
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::optional<GameDescription> game = Parse(text, error);
  // Completes the phrase from Parse, for example to 'demo/game.json' has no "name"; on success
  // error is left as the caller passed it.
  if (!game) error = "'" + path.string() + "' " + error;
  return game;
}

}  // namespace coil
