#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Texture.h"

namespace coil {

// The image file formats Coil reads, by extension.
enum class ImageFormat { Png, Jpeg, Bmp, Tga };

// Image files to textures and back, through SDL2_image (no display needed).
// Only the decoder of the format an asset's extension names ever sees its
// bytes: downloaded files never reach the other decoders SDL2_image holds.
class ImageCodec {
public:
  // The format of a file name's extension, compared without regard to case:
  // .png, .jpg or .jpeg, .bmp, .tga. None for every other name.
  static std::optional<ImageFormat> FormatOf(std::string_view fileName);
  // "PNG", "JPEG", "BMP", "TGA".
  static std::string_view FormatName(ImageFormat format);

  // Decodes an image of the given format into an RGBA32 texture, rows from
  // the bottom up. Null with a message in error, also when the bytes are
  // another format's.
  static std::shared_ptr<Texture> Decode(std::string name, ImageFormat format, std::span<const std::uint8_t> bytes,
                                         std::string& error);

  // Writes the texture as a PNG file.
  static bool SavePng(const Texture& texture, const std::string& path, std::string& error);
};

}  // namespace coil
