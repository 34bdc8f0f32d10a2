#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/math/Color.h"

namespace coil {

// How a back end should store the pixels; in memory they are always RGBA8.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8, RGB565, RGBA4444 };

// How reads outside the texture are resolved.
enum class TextureWrapMode { Clamp, Repeat };

enum class TextureFilterMode { Point, Bilinear };

// A 2-D texture of RGBA8 pixels, row by row from the bottom row up. Pixel
// writes change the memory copy; Apply() publishes them by bumping the
// revision, which tells a back end to upload the texture again.
class Texture : public Asset {
public:
  static constexpr int kMaxSize = 16384;

  // Sizes outside 1 .. kMaxSize are clamped into it (logged).
  Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA32,
          bool mipmaps = false);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  TextureFormat Format() const { return m_format; }
  bool HasMipmaps() const { return m_mipmaps; }
  TextureWrapMode WrapMode() const { return m_wrap; }
  void SetWrapMode(TextureWrapMode mode) { m_wrap = mode; }
  TextureFilterMode FilterMode() const { return m_filter; }
  void SetFilterMode(TextureFilterMode mode) { m_filter = mode; }

  // Reads resolve coordinates outside the texture by its wrap mode.
  Color GetPixel(int x, int y) const { return Color::FromColor32(GetPixel32(x, y)); }
  Color32 GetPixel32(int x, int y) const;
  // Writes outside the texture are ignored (false).
  bool SetPixel(int x, int y, const Color& color);
  // Writes a block of width x height pixels with its bottom-left corner at
  // (x, y) from colours, row by row from the bottom. The block must lie inside
  // the texture and colours must hold at least width x height entries
  // (further entries are unused); otherwise nothing is written (false, logged).
  bool SetPixels(int x, int y, int width, int height, std::span<const Color> colors);
  bool SetPixels32(int x, int y, int width, int height, std::span<const Color32> colors);
  // Every pixel, row by row from the bottom.
  std::span<const Color32> Pixels() const { return m_pixels; }
  // Replaces every pixel; needs exactly Width() x Height() entries.
  bool SetAllPixels32(std::span<const Color32> pixels);

  // New storage of the given size and format; the content is cleared to
  // transparent black. False (nothing changed, logged) for sizes outside
  // 1 .. kMaxSize.
  bool Resize(int width, int height, TextureFormat format, bool mipmaps);

  void Apply();
  std::uint64_t Revision() const { return m_revision; }
  // Writes since the last Apply.
  bool HasUnappliedChanges() const { return m_dirty; }

private:
  bool CheckBlock(int x, int y, int width, int height, std::size_t available) const;

  int m_width;
  int m_height;
  TextureFormat m_format;
  bool m_mipmaps;
  TextureWrapMode m_wrap = TextureWrapMode::Clamp;
  TextureFilterMode m_filter = TextureFilterMode::Bilinear;
  std::vector<Color32> m_pixels;
  std::uint64_t m_revision = 1;
  bool m_dirty = false;
};

}  // namespace coil
