/*
 * Builds text, material, audio and font assets from the raw bytes and optional settings of an
 * AssetSource. The JSON parts go through ReadJsonObject, which treats empty input as an empty
 * object, so settings stay optional. The length and format of a ".wav" clip come from its header,
 * and the settings may then replace the length. Sample and glyph data are not decoded here: clips
 * and fonts receive either the file path or their own copy of the bytes. A reader that rejects its
 * input returns null and leaves the reason in error.
 */
#include <cstring>
#include <optional>

#include "engine/assets/AudioClip.h"
#include "engine/assets/EngineAssetReaders.h"
#include "engine/assets/JsonValues.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/Font.h"

namespace coil::detail {
namespace {

// Empty bytes succeed with an empty object, so a caller's later Member lookups find nothing and
// its defaults stand. Input that parses but has another root, such as a list, fails with a message
// that starts with what; a parse fault keeps the message of ParseFile.
bool ReadJsonObject(std::span<const std::uint8_t> bytes, rapidjson::Document& document, std::string_view what,
                    std::string& error) {
  if (bytes.empty()) {
    document.SetObject();
    return true;
  }
  if (!json::ParseFile(bytes, document, error)) return false;
  if (!document.IsObject()) {
    error = std::string(what) + " is not a JSON object";
    return false;
  }
  return true;
}

// Walks from the last byte to the first, so the last one ends up most significant. The bytes 44 AC
// 00 00 (hex) with count 4 give 0x0000AC44, which is 44100. The caller makes sure that count bytes
// are readable, and count is at most 4, as more would shift out of the result.
std::uint32_t LittleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Length is in seconds. Both members keep their defaults for a clip that is not a ".wav" file,
// unless the settings supply a length.
struct WaveInfo {
  float length = 0;
  AudioClip::Format format;
};

// The length and format from a RIFF/WAVE header, when the file is one.
std::optional<WaveInfo> ReadWaveHeader(std::span<const std::uint8_t> bytes) {
  // The size test comes first, so that both comparisons stay inside the buffer. The four bytes
  // between the two tags are skipped unchecked.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::uint32_t sampleRate = 0, blockAlign = 0, channels = 0;
  std::size_t offset = 12;
  // A chunk needs its 8 bytes of tag and size before either can be read; fewer leftover bytes end
  // the search without a result.
  while (offset + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + offset;
    const std::uint32_t size = LittleEndian(chunk + 4, 4);
    // The offsets below count from the start of the chunk, so they include its 8 header bytes. A
    // format chunk too short for these fields is passed over, which leaves the rates at 0 and
    // makes the data chunk fail.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && offset + 8 + 16 <= bytes.size()) {
      channels = LittleEndian(chunk + 10, 2);
      sampleRate = LittleEndian(chunk + 12, 4);
      blockAlign = LittleEndian(chunk + 20, 2);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format has to come before the data, and both values are divisors below.
      if (sampleRate == 0 || blockAlign == 0) return std::nullopt;
      // A truncated file plays what it holds.
      const std::size_t available = std::min<std::size_t>(size, bytes.size() - offset - 8);
      WaveInfo info;
      // The integer division drops an incomplete last block. With 176400 bytes, 4 bytes per block
      // and 44100 blocks per second, this gives 44100 blocks and a length of 1 second.
      info.length = static_cast<float>(static_cast<double>(available / blockAlign) / sampleRate);
      info.format = {static_cast<int>(sampleRate), static_cast<int>(channels)};
      return info;
    }
    // Chunks start at even distances, so an odd size is followed by one padding byte: a size of 5
    // advances by 8 + 5 + 1 = 14.
    offset += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  return std::nullopt;
}

// The comparison is case-sensitive. The length test must come first, since the subtraction would
// wrap around for a text shorter than the ending.
bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

// The bytes are copied because the source only views them, while the asset owns its content. Any
// content is accepted, including none.
std::shared_ptr<Asset> ReadTextAsset(const AssetSource& source, std::string&) {
  return std::make_shared<TextAsset>(source.name, std::vector<std::uint8_t>(source.bytes.begin(), source.bytes.end()));
}

// Fills a new material section by section and returns it only when the whole document was
// accepted; on a fault the half-filled material is dropped.
std::shared_ptr<Asset> ReadMaterial(const AssetSource& source, std::string& error) {
  rapidjson::Document document;
  if (!ReadJsonObject(source.bytes, document, "the material", error)) return nullptr;
  auto material = std::make_shared<Material>(source.name);
  if (const auto* shader = json::Member(document, "shader")) {
    if (!shader->IsString()) {
      error = "\"shader\" is a string";
      return nullptr;
    }
    // The shader a material names is known from then on, so scripts find it.
    material->SetShader(std::string(json::ToStringView(*shader)));
    Shader::Declare(material->Shader());
  }
  // Runs read on each member of one section. An absent section counts as success, and the first
  // member that read refuses stops the loop with a message naming the property and its section.
  const auto properties = [&](const char* section, auto&& read) {
    const auto* group = json::Member(document, section);
    if (group == nullptr) return true;
    if (!group->IsObject()) {
      error = std::string("\"") + section + "\" is an object of named properties";
      return false;
    }
    for (const auto& member : group->GetObject()) {
      const std::string_view name = json::ToStringView(member.name);
      if (!read(name, member.value)) {
        error = std::string("the property \"") + std::string(name) + "\" of \"" + section + "\" has the wrong form";
        return false;
      }
    }
    return true;
  };
  // The sections are joined with &&, so the first one that fails skips the rest and its message
  // stays in error.
  const bool ok =
      properties("floats",
                 [&](std::string_view name, const rapidjson::Value& value) {
                   const auto number = json::ToFloat(value);
                   if (number) material->SetFloat(name, *number);
                   return number.has_value();
                 }) &&
      properties("vectors",
                 [&](std::string_view name, const rapidjson::Value& value) {
                   if (!value.IsArray() || value.Size() < 2 || value.Size() > 4) return false;
                   // Components that the list leaves out stay 0: [1, 2] becomes {1, 2, 0, 0}.
                   float v[4] = {0, 0, 0, 0};
                   for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
                     const auto number = json::ToFloat(value[i]);
                     if (!number) return false;
                     v[i] = *number;
                   }
                   material->SetVector(name, {v[0], v[1], v[2], v[3]});
                   return true;
                 }) &&
      properties("colors",
                 [&](std::string_view name, const rapidjson::Value& value) {
                   const auto color = json::ToColor(value);
                   if (color) material->SetColor(name, *color);
                   return color.has_value();
                 }) &&
      properties("textures", [&](std::string_view name, const rapidjson::Value& value) {
        if (!value.IsString()) return false;
        // Only a value that is not a string fails the material here; the outcome of the lookup
        // does not.
        material->SetTexture(name, ResolveReferenceAs<Texture>(source, AssetKind::Texture, json::ToStringView(value),
                                                               "the texture property \"" + std::string(name) + "\""));
        return true;
      });
  if (!ok) return nullptr;
  return material;
}

// A ".wav" file must have a readable header even when the settings give a length. Other files are
// not inspected, so their length stays 0 unless the settings state it.
std::shared_ptr<Asset> ReadAudioClip(const AssetSource& source, std::string& error) {
  rapidjson::Document settings;
  if (!ReadJsonObject(source.settings, settings, "the settings file", error)) return nullptr;
  WaveInfo info;
  if (EndsWith(source.fileName, ".wav")) {
    const auto wave = ReadWaveHeader(source.bytes);
    if (!wave) {
      error = "not a RIFF/WAVE file with a format and a data chunk";
      return nullptr;
    }
    info = *wave;
  }
  if (const auto* length = json::Member(settings, "length")) {
    const auto seconds = json::ToFloat(*length);
    if (!seconds || *seconds < 0) {
      error = "\"length\" is a number of seconds, 0 or more";
      return nullptr;
    }
    // The settings win over the header: a 2 second file with "length" 1.5 is reported as 1.5
    // seconds, while its format still comes from the header.
    info.length = *seconds;
  }
  // Clips among the built-in resources keep their path; the back end reads the file.
  std::vector<std::uint8_t> bytes;
  if (source.filePath.empty()) bytes.assign(source.bytes.begin(), source.bytes.end());
  return std::make_shared<AudioClip>(source.name, info.length, source.filePath, std::move(bytes), info.format);
}

// Without a "size" setting the font gets Font::kDefaultSize; zero, negative and non-integer values
// are refused. The bytes are copied only when there is no file path to read from later.
std::shared_ptr<Asset> ReadFont(const AssetSource& source, std::string& error) {
  rapidjson::Document settings;
  if (!ReadJsonObject(source.settings, settings, "the settings file", error)) return nullptr;
  int size = Font::kDefaultSize;
  if (const auto* value = json::Member(settings, "size")) {
    const auto parsed = json::ToInt(*value);
    if (!parsed || *parsed <= 0) {
      error = "\"size\" is a positive whole number";
      return nullptr;
    }
    size = *parsed;
  }
  std::vector<std::uint8_t> bytes;
  if (source.filePath.empty()) bytes.assign(source.bytes.begin(), source.bytes.end());
  return std::make_shared<Font>(source.name, source.filePath, std::move(bytes), size);
}

}  // namespace coil::detail
