#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Texture.h"

namespace coil {

// Image files to textures and back, through SDL2_image (no display needed).
class ImageCodec {
public:
  // Decodes a PNG (or another format SDL2_image reads) into an RGBA32
  // texture, rows from the bottom up. Null with a message in error.
  static std::shared_ptr<Texture> Decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error);

  // Writes the texture as a PNG file.
  static bool SavePng(const Texture& texture, const std::string& path, std::string& error);
};

}  // namespace coil
