/*
 * Checks that the extension of a file name picks the one decoder that may read the bytes, so
 * content in another format is refused with a message even when its signature is recognisable.
 * ImageFiles produces the bytes of a tiny one-colour image, and ReadImage hands them to
 * AssetReaders under a file name the test chooses. A table pairs names with matching and
 * mismatching bytes, and its rows are read both as a Texture and as a Sprite.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/AssetReaders.h"
#include "engine/assets/ImageCodec.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

// Image files of each kind, 2 x 3 pixels, written by SDL and SDL2_image.
class ImageFiles {
public:
  ImageFiles() : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)) {
    // A null rectangle fills the whole surface. One flat colour lets a single pixel stand for the
    // image and keeps the lossy JPEG close to it.
    SDL_FillRect(m_surface.get(), nullptr, SDL_MapRGBA(m_surface->format, 200, 40, 10, 255));
  }

  static constexpr int kWidth = 2;
  static constexpr int kHeight = 3;

  std::string Png() { return Saved("png", [](SDL_Surface* s, const char* path) { return IMG_SavePNG(s, path); }); }
  std::string Jpeg() {
    return Saved("jpg", [](SDL_Surface* s, const char* path) { return IMG_SaveJPG(s, path, 90); });
  }
  std::string Bmp() { return Saved("bmp", [](SDL_Surface* s, const char* path) { return SDL_SaveBMP(s, path); }); }

  // Uncompressed true colour, 32 bits, rows from the top.
  static std::string Tga() {
    // Each dimension is a low byte followed by a zero high byte, so both sizes must stay small
    // enough for one char.
    std::string bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kWidth, 0, kHeight, 0, 32, 0x28};
    // The colour is stored blue first, the reverse of the fill colour above. 200 needs the cast
    // because a braced list refuses to narrow it to a signed char.
    for (int i = 0; i < kWidth * kHeight; ++i) bytes += std::string{10, 40, static_cast<char>(200), '\xFF'};
    return bytes;
  }
  // Only the signatures: enough for a decoder that detects formats to pick the wrong one.
  static std::string Gif() { return "GIF89a" + std::string(32, '\0'); }
  // The text has 13 characters; the explicit length of 14 also takes in the literal's terminating
  // zero.
  static std::string Xcf() { return std::string("gimp xcf v011", 14) + std::string(64, '\0'); }

private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };

  // The savers return 0 on success. A failure throws, so a test can't go on to compare bytes that
  // were never written.
  template <typename Save>
  std::string Saved(const char* extension, Save save) {
    const auto path = m_folder / (std::string("image.") + extension);
    if (save(m_surface.get(), path.c_str()) != 0) throw std::runtime_error(SDL_GetError());
    return test::TempFolder::Read(path);
  }

  test::TempFolder m_folder;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> m_surface;
};

// The source only views the bytes, so the string has to outlive the call to Read.
std::shared_ptr<Asset> ReadImage(AssetKind kind, const std::string& fileName, const std::string& bytes,
                                 std::string& error) {
  AssetSource source;
  source.name = "image";
  source.resourceName = "Images/image";
  source.fileName = fileName;
  source.bytes = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return AssetReaders::Read(kind, source, error);
}

TEST(ImageFormatTest, EveryExtensionTheAssetsAcceptHasAFormat) {
  // An extension added to the Texture kind without a matching format fails here.
  for (const std::string_view extension : AssetKindExtensions(AssetKind::Texture)) {
    EXPECT_TRUE(ImageCodec::FormatOf("a" + std::string(extension))) << extension;
  }
  // Case doesn't matter, only the last extension counts, and a name without a dot has none.
  EXPECT_EQ(ImageCodec::FormatOf("A.JPEG"), ImageFormat::Jpeg);
  EXPECT_EQ(ImageCodec::FormatOf("a.png.json"), std::nullopt);
  EXPECT_EQ(ImageCodec::FormatOf("png"), std::nullopt);
}

TEST(ImageFormatTest, OnlyTheDecoderOfTheExtensionsFormatReadsTheFile) {
  ImageFiles files;
  const std::string png = files.Png();
  const std::string bmp = files.Bmp();
  const struct {
    const char* fileName;
    std::string bytes;
    const char* error;  // null: decoded
  } cases[] = {
      {"a.png", png, nullptr},
      {"A.PNG", png, nullptr},
      {"a.jpg", files.Jpeg(), nullptr},
      {"a.jpeg", files.Jpeg(), nullptr},
      {"a.bmp", bmp, nullptr},
      {"a.tga", ImageFiles::Tga(), nullptr},
      {"a.png", bmp, "the file is not a PNG image"},
      {"a.png", ImageFiles::Gif(), "the file is not a PNG image"},
      {"a.png", ImageFiles::Xcf(), "the file is not a PNG image"},
      {"a.jpg", png, "the file is not a JPEG image"},
      {"a.bmp", png, "the file is not a BMP image"},
      {"a.tga", png, "the TGA image could not be decoded"},
      {"a.gif", ImageFiles::Gif(), "\"a.gif\" is not an image Coil reads (.png, .jpg, .jpeg, .bmp, .tga)"},
      {"a", png, "\"a\" is not an image Coil reads"},
  };
  for (const auto& c : cases) {
    for (const AssetKind kind : {AssetKind::Texture, AssetKind::Sprite}) {
      SCOPED_TRACE(std::string(c.fileName) + " as " + std::string(AssetKindName(kind)));
      std::string error;
      const std::shared_ptr<Asset> asset = ReadImage(kind, c.fileName, c.bytes, error);
      if (c.error == nullptr) {
        ASSERT_NE(asset, nullptr) << error;
        const auto texture = kind == AssetKind::Texture ? std::dynamic_pointer_cast<Texture>(asset)
                                                        : std::dynamic_pointer_cast<Sprite>(asset)->GetTexture();
        EXPECT_EQ(texture->Width(), ImageFiles::kWidth);
        EXPECT_EQ(texture->Height(), ImageFiles::kHeight);
        // Pixel (1, 2) is the last column of the last row. Red passes from 196 to 204, while
        // swapped channels would give about 10 and fail.
        EXPECT_NEAR(texture->GetPixel32(1, 2).r, 200, 4) << "JPEG may round";
      } else {
        EXPECT_EQ(asset, nullptr);
        // The expected text must start the message but may be shorter, as in the row for the name
        // without an extension.
        EXPECT_EQ(error.find(c.error), 0u) << error;
      }
    }
  }
}

}  // namespace
}  // namespace coil
