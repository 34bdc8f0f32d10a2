/*
 * Keeps a texture's pixels in one row-major array and changes them by pixel, by block or as a
 * whole. Reads bend outside coordinates back into the texture, while writes check their bounds and
 * size first and leave the pixels alone when they refuse. A successful write or resize only sets
 * the dirty flag; the revision moves when Apply() is called.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <string>

#include "engine/EngineLog.h"

namespace coil {
namespace {

bool ValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= Texture::kMaxSize && height <= Texture::kMaxSize;
}

int Wrap(int value, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(value, 0, size - 1);
  // The remainder takes the sign of the dividend, so negatives need a shift: with size 4, -1 gives
  // -1 and then 3, while 5 gives 1.
  const int wrapped = value % size;
  return wrapped < 0 ? wrapped + size : wrapped;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, TextureFormat format, bool mipmaps)
    : Asset(std::move(name)), m_format(format), m_mipmaps(mipmaps) {
  // The requested size is logged before the clamp, so the message shows what the caller asked for.
  if (!ValidSize(width, height)) {
    EngineLog::Error("Texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is outside 1.." + std::to_string(kMaxSize) + " and is clamped");
  }
  m_width = std::clamp(width, 1, kMaxSize);
  m_height = std::clamp(height, 1, kMaxSize);
  m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), Color32{});
}

// Both sizes are at least 1 after construction and after Resize, so Wrap has a valid range and
// never divides by zero.
Color32 Texture::GetPixel32(int x, int y) const {
  const int px = Wrap(x, m_width, m_wrap);
  const int py = Wrap(y, m_height, m_wrap);
  return m_pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(px)];
}

bool Texture::SetPixel(int x, int y, const Color& color) {
  // The wrap mode plays no part in writes, even when it is Repeat.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
  m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] =
      color.ToColor32();
  m_dirty = true;
  return true;
}

bool Texture::CheckBlock(int x, int y, int width, int height, std::size_t available) const {
  // Subtracting the block size, already known not to be negative here, avoids the overflow that x
  // + width could have. In a texture 8 wide, a block 3 wide fits up to x = 5.
  const bool inside = x >= 0 && y >= 0 && width >= 0 && height >= 0 && x <= m_width - width &&
                      y <= m_height - height;
  if (!inside) {
    EngineLog::Error("Texture.SetPixels: the block " + std::to_string(width) + "x" + std::to_string(height) +
                     " at (" + std::to_string(x) + ", " + std::to_string(y) + ") does not fit in \"" + Name() +
                     "\" (" + std::to_string(m_width) + "x" + std::to_string(m_height) + ")");
    return false;
  }
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (available < needed) {
    EngineLog::Error("Texture.SetPixels: " + std::to_string(available) + " colours for a block of " +
                     std::to_string(needed) + " pixels");
    return false;
  }
  return true;
}

// The source index runs on across rows because the colours are tightly packed, while the target
// jumps a whole texture row. For a 2x2 block at (1, 1) in a texture 4 wide, the rows start at
// pixels 5 and 9 and read from colours 0 and 2.
bool Texture::SetPixels(int x, int y, int width, int height, std::span<const Color> colors) {
  if (!CheckBlock(x, y, width, height, colors.size())) return false;
  std::size_t source = 0;
  for (int row = 0; row < height; ++row) {
    Color32* target = &m_pixels[static_cast<std::size_t>(y + row) * static_cast<std::size_t>(m_width) +
                                static_cast<std::size_t>(x)];
    for (int column = 0; column < width; ++column) target[column] = colors[source++].ToColor32();
  }
  m_dirty = true;
  return true;
}

bool Texture::SetPixels32(int x, int y, int width, int height, std::span<const Color32> colors) {
  if (!CheckBlock(x, y, width, height, colors.size())) return false;
  for (int row = 0; row < height; ++row) {
    std::copy_n(colors.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                m_pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * m_width + x);
  }
  m_dirty = true;
  return true;
}

bool Texture::SetAllPixels32(std::span<const Color32> pixels) {
  // The count must match exactly; unlike the block writes, spare entries are refused too.
  if (pixels.size() != m_pixels.size()) {
    EngineLog::Error("Texture.SetAllPixels32: expected " + std::to_string(m_pixels.size()) + " pixels, got " +
                     std::to_string(pixels.size()));
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
  m_dirty = true;
  return true;
}

bool Texture::Resize(int width, int height, TextureFormat format, bool mipmaps) {
  // Unlike the constructor, this refuses a bad size instead of clamping it, and does so before any
  // member changes.
  if (!ValidSize(width, height)) {
    EngineLog::Error("Texture.Resize: size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is outside 1.." + std::to_string(kMaxSize));
    return false;
  }
  m_width = width;
  m_height = height;
  m_format = format;
  m_mipmaps = mipmaps;
  m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
  m_dirty = true;
  return true;
}

void Texture::Apply() {
  // The revision rises even when nothing was written, so each call counts as a new publication.
  ++m_revision;
  m_dirty = false;
}

}  // namespace coil
