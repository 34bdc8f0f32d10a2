/*
 * Converts between encoded image bytes and textures through SDL2_image. The table kFormats drives
 * it: FormatOf picks a format from a file name, and Decode uses that format's signature check and
 * loader, converts the result to RGBA and copies it into a texture. SDL surfaces start at the top
 * row and textures at the bottom one, so Decode and SavePng both flip the rows. Failures are told
 * through the error string, and the owning pointers release surfaces and streams on each early
 * return.
 */
#include "engine/assets/ImageCodec.h"

#include <cstring>
#include <limits>

#include <SDL.h>
#include <SDL_image.h>

namespace coil {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Closing frees the stream object but not the memory it reads, which stays the caller's. The
// loaders in the table leave the stream open, so it is closed just once, here.
struct StreamCloser {
  void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using StreamPtr = std::unique_ptr<SDL_RWops, StreamCloser>;

struct FormatEntry {
  ImageFormat format;
  std::string_view extension;
  std::string_view name;
  // Checks the file's signature; null for formats that have none.
  int (*matches)(SDL_RWops* stream);
  SDL_Surface* (*load)(SDL_RWops* stream);
};

// Extensions have to be in lower case, because EndsWithIgnoringCase folds only the file name. JPEG
// has two rows for its two extensions; EntryOf finds the first, which is enough since both carry
// the same name and functions.
constexpr FormatEntry kFormats[] = {
    {ImageFormat::Png, ".png", "PNG", &IMG_isPNG, &IMG_LoadPNG_RW},
    {ImageFormat::Jpeg, ".jpg", "JPEG", &IMG_isJPG, &IMG_LoadJPG_RW},
    {ImageFormat::Jpeg, ".jpeg", "JPEG", &IMG_isJPG, &IMG_LoadJPG_RW},
    {ImageFormat::Bmp, ".bmp", "BMP", &IMG_isBMP, &IMG_LoadBMP_RW},
    {ImageFormat::Tga, ".tga", "TGA", nullptr, &IMG_LoadTGA_RW},
};

const FormatEntry& EntryOf(ImageFormat format) {
  for (const FormatEntry& entry : kFormats) {
    if (entry.format == format) return entry;
  }
  // Reached only for a format without a row in the table, which then gets the PNG row.
  return kFormats[0];
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::string_view tail = text.substr(text.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    // Folds ASCII letters only, without the locale: "HEAD.PNG" matches ".png".
    const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (c != ending[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<ImageFormat> ImageCodec::FormatOf(std::string_view fileName) {
  for (const FormatEntry& entry : kFormats) {
    if (EndsWithIgnoringCase(fileName, entry.extension)) return entry.format;
  }
  return std::nullopt;
}

std::string_view ImageCodec::FormatName(ImageFormat format) { return EntryOf(format).name; }

std::shared_ptr<Texture> ImageCodec::Decode(std::string name, ImageFormat format, std::span<const std::uint8_t> bytes,
                                            std::string& error) {
  // SDL takes the length as an int, so a larger size has to be refused before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = bytes.empty() ? "the image file is empty" : "the image file is too large";
    return nullptr;
  }
  const FormatEntry& entry = EntryOf(format);
  StreamPtr stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!stream) {
    error = std::string("the image could not be read: ") + SDL_GetError();
    return nullptr;
  }
  // The signature checks put the stream back where it was, so the loader starts at the first byte
  // again. TGA has no check, and there the loader alone decides.
  if (entry.matches != nullptr && !entry.matches(stream.get())) {
    error = "the file is not a " + std::string(entry.name) + " image";
    return nullptr;
  }
  SurfacePtr loaded(entry.load(stream.get()));
  if (!loaded) {
    error = "the " + std::string(entry.name) + " image could not be decoded: " + IMG_GetError();
    return nullptr;
  }
  // RGBA32 means the bytes r, g, b, a in memory order on any machine, whatever the file held (a
  // palette, no alpha). The row copy into Color32 below depends on that layout.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = std::string("the image could not be converted to RGBA: ") + SDL_GetError();
    return nullptr;
  }
  const int width = rgba->w;
  const int height = rgba->h;
  // Checked before the pixel buffer is allocated, so its size is bounded by kMaxSize squared.
  if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
    error = "the image is " + std::to_string(width) + "x" + std::to_string(height) + " pixels; textures hold 1.." +
            std::to_string(Texture::kMaxSize) + " on each side";
    return nullptr;
  }
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // SDL allows access to the pixels of some surfaces only while they are locked.
  if (SDL_LockSurface(rgba.get()) != 0) {
    error = std::string("the image could not be read: ") + SDL_GetError();
    return nullptr;
  }
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows are copied one at a time because pitch, the bytes per surface row, may be more than width
  // * 4. With a height of 3, texture row 0 comes from surface row 2, and row 2 from surface row 0.
  for (int row = 0; row < height; ++row) {
    // Surfaces run from the top row down, textures from the bottom row up.
    const std::uint8_t* line = source + static_cast<std::ptrdiff_t>(height - 1 - row) * rgba->pitch;
    std::memcpy(&pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)], line,
                static_cast<std::size_t>(width) * sizeof(Color32));
  }
  SDL_UnlockSurface(rgba.get());
  auto texture = std::make_shared<Texture>(std::move(name), width, height);
  texture->SetAllPixels32(pixels);
  texture->Apply();
  return texture;
}

// Does the row flip of Decode in reverse, so a saved file decodes to the same row order. An RGBA32
// surface takes the Color32 bytes as they are.
bool ImageCodec::SavePng(const Texture& texture, const std::string& path, std::string& error) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.Width(), texture.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = std::string("no surface for the image: ") + SDL_GetError();
    return false;
  }
  auto* target = static_cast<std::uint8_t*>(surface->pixels);
  const auto pixels = texture.Pixels();
  for (int row = 0; row < texture.Height(); ++row) {
    // The pitch steps through the surface and the width through the texture, whose rows lie
    // without gaps.
    std::memcpy(target + static_cast<std::ptrdiff_t>(texture.Height() - 1 - row) * surface->pitch,
                &pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(texture.Width())],
                static_cast<std::size_t>(texture.Width()) * sizeof(Color32));
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    error = std::string("the PNG could not be written: ") + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace coil
