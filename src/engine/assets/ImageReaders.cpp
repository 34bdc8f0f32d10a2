/*
 * Builds textures and sprites from an image file and its optional JSON settings. Both readers
 * parse the settings first, so a broken settings file fails before any decoding. ReadTexture
 * decodes and applies wrap and filter; ReadSprite does the same unless the source brings a decoded
 * texture, then reads the sprite's own keys. A missing key keeps its default, while a key with a
 * bad value fails the whole read with a message.
 */
#include "engine/Sprite.h"
#include "engine/assets/EngineAssetReaders.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/JsonValues.h"

namespace coil::detail {
namespace {

// Without settings the document becomes an empty object, so the callers look up keys the same way
// in both cases and find none.
bool ReadSettings(const AssetSource& source, rapidjson::Document& settings, std::string& error) {
  if (source.settings.empty()) {
    settings.SetObject();
    return true;
  }
  if (!json::ParseFile(source.settings, settings, error)) return false;
  if (!settings.IsObject()) {
    error = "the settings file is not a JSON object";
    return false;
  }
  return true;
}

// An absent key leaves the texture's mode alone. A value that is not a string reads as an empty
// view, matches no mode and so ends in the error. The texture may be half changed by then; the
// callers drop it on failure.
bool ApplyTextureSettings(const rapidjson::Value& settings, Texture& texture, std::string& error) {
  if (const auto* wrap = json::Member(settings, "wrap")) {
    const std::string_view mode = json::ToStringView(*wrap);
    if (mode == "clamp") {
      texture.SetWrapMode(TextureWrapMode::Clamp);
    } else if (mode == "repeat") {
      texture.SetWrapMode(TextureWrapMode::Repeat);
    } else {
      error = "\"wrap\" is \"clamp\" or \"repeat\"";
      return false;
    }
  }
  if (const auto* filter = json::Member(settings, "filter")) {
    const std::string_view mode = json::ToStringView(*filter);
    if (mode == "point") {
      texture.SetFilterMode(TextureFilterMode::Point);
    } else if (mode == "bilinear") {
      texture.SetFilterMode(TextureFilterMode::Bilinear);
    } else {
      error = "\"filter\" is \"point\" or \"bilinear\"";
      return false;
    }
  }
  return true;
}

// Decodes the source's bytes in the format its file name's extension names.
std::shared_ptr<Texture> DecodeImage(const AssetSource& source, std::string& error) {
  const std::optional<ImageFormat> format = ImageCodec::FormatOf(source.fileName);
  if (!format) {
    error = "\"" + source.fileName + "\" is not an image Coil reads (";
    for (const std::string_view extension : AssetKindExtensions(AssetKind::Texture)) {
      // The message ends in "(" only before the first extension, so that one gets no comma:
      // "(.png, .jpg" and so on.
      error += std::string(error.back() == '(' ? "" : ", ") + std::string(extension);
    }
    error += ")";
    return nullptr;
  }
  return ImageCodec::Decode(source.name, *format, source.bytes, error);
}

}  // namespace

std::shared_ptr<Asset> ReadTexture(const AssetSource& source, std::string& error) {
  rapidjson::Document settings;
  if (!ReadSettings(source, settings, error)) return nullptr;
  auto texture = DecodeImage(source, error);
  if (!texture || !ApplyTextureSettings(settings, *texture, error)) return nullptr;
  return texture;
}

std::shared_ptr<Asset> ReadSprite(const AssetSource& source, std::string& error) {
  rapidjson::Document settings;
  if (!ReadSettings(source, settings, error)) return nullptr;
  // A texture handed in keeps the wrap and filter it already has, since it may be shared; only one
  // decoded here takes them from the settings.
  std::shared_ptr<Texture> texture = source.texture;
  if (!texture) {
    texture = DecodeImage(source, error);
    if (!texture || !ApplyTextureSettings(settings, *texture, error)) return nullptr;
  }

  const float width = static_cast<float>(texture->Width());
  const float height = static_cast<float>(texture->Height());
  Rect rect{0, 0, width, height};
  if (const auto* value = json::Member(settings, "rect")) {
    const auto parsed = json::ToRect(*value);
    // The rectangle may touch the image's edges but not cross them. In a 64x64 image [32, 0, 32,
    // 64] ends at 64 and passes, while [40, 0, 32, 64] would end at 72 and fails.
    if (!parsed || parsed->width <= 0 || parsed->height <= 0 || parsed->x < 0 || parsed->y < 0 ||
        parsed->x + parsed->width > width || parsed->y + parsed->height > height) {
      error = "\"rect\" is [x, y, width, height] inside the " + std::to_string(texture->Width()) + "x" +
              std::to_string(texture->Height()) + " image";
      return nullptr;
    }
    rect = *parsed;
  }
  // The default is the middle. Only the shape of a given pivot is checked, so values outside 0..1
  // are accepted.
  Vector2 pivot{0.5f, 0.5f};
  if (const auto* value = json::Member(settings, "pivot")) {
    const auto parsed = json::ToVector2(*value);
    if (!parsed) {
      error = "\"pivot\" is [x, y]";
      return nullptr;
    }
    pivot = *parsed;
  }
  float pixelsPerUnit = 100.0f;
  if (const auto* value = json::Member(settings, "pixelsPerUnit")) {
    const auto parsed = json::ToFloat(*value);
    // Zero fails the read; it does not fall back to the default of 100.
    if (!parsed || *parsed <= 0) {
      error = "\"pixelsPerUnit\" is a positive number";
      return nullptr;
    }
    pixelsPerUnit = *parsed;
  }
  SpriteBorder border;
  if (const auto* value = json::Member(settings, "border")) {
    // ToRect serves here as a reader of four numbers: its width slot holds the right border and
    // its height slot the top one. [4, 2, 6, 8] gives left 4, bottom 2, right 6, top 8.
    const auto parsed = json::ToRect(*value);
    if (!parsed || parsed->x < 0 || parsed->y < 0 || parsed->width < 0 || parsed->height < 0) {
      error = "\"border\" is [left, bottom, right, top], pixels of at least 0";
      return nullptr;
    }
    border = {parsed->x, parsed->y, parsed->width, parsed->height};
  }
  std::string name = source.name;
  if (const auto* value = json::Member(settings, "name")) {
    // Tested here because ToStringView answers an empty view for other types, which would pass as
    // an empty name. The name set here is the sprite's alone; a texture decoded above keeps
    // source.name.
    if (!value->IsString()) {
      error = "\"name\" is a string";
      return nullptr;
    }
    name = std::string(json::ToStringView(*value));
  }
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit, border);
}

}  // namespace coil::detail
