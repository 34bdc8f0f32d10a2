#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

namespace coil {

namespace detail {
struct LevelColumns;
}

// A texture as the software rasteriser reads it: premultiplied 0xAARRGGBB
// texels (the layout of an ARGB8888 surface), rows in the order of the
// source, so texture coordinates address it as they address the SDL copy.
struct RasterTexture {
  std::vector<std::uint32_t> texels;
  int width = 0;
  int height = 0;
  // Bilinear filtering; nearest texel otherwise.
  bool linear = true;
  // Every texel fully opaque: draws without tint alpha need no blending.
  bool opaque = false;
  // Every texel alike (a plain fill stretched): any sample of it is that
  // texel, so quads of it are drawn as fills. Whoever writes texels directly
  // sets it or leaves it false.
  bool uniform = false;

  // Copies of a part of this texture resampled to a size in pixels, so that
  // an opaque, untinted, unturned quad shown at that size is drawn as a row
  // copy (a floor of tiles, at the camera's current zoom). Made on demand by
  // the rasteriser and dropped when the texels change.
  struct ScaledCopy {
    std::array<float, 4> uv{};  // left, top, right, bottom
    int width = 0;
    int height = 0;
    std::uint64_t lastUse = 0;
    std::vector<std::uint32_t> texels;
  };
  mutable std::vector<ScaledCopy> scaledCopies;

  // Per texel row, the first and one past the last texel that is not fully
  // transparent (all zero), so that the rasteriser skips the transparent
  // corners of soft sprites. Made on demand and dropped with the texels;
  // whoever writes texels directly clears it.
  mutable std::vector<std::array<int, 2>> coverRows;

  // From straight-alpha RGBA bytes (r, g, b, a in memory), as engine
  // textures hold them. pitch in bytes.
  void AssignRgba(const std::uint8_t* rgba, int width, int height, int pitch);
  // From an SDL surface of any format (converted on the way).
  bool AssignSurface(SDL_Surface* surface);
};

// Draws textured parallelograms straight into a 32-bit ARGB8888 surface, the
// way SDL_BLENDMODE_BLEND with a vertex colour would: texels are tinted by
// the colour and blended over the target ("over" with straight alpha). Each
// quad is walked span by span with the texel position stepped per pixel, so
// its cost is the pixels it covers; axis-aligned quads shown one texel per
// pixel are copied texel for texel, which keeps text and UI images sharp.
//
// It knows nothing of SDL's renderer: whoever mixes it with SDL drawing
// flushes SDL's queued commands before drawing here. Main thread only.
class SoftwareRaster {
public:
  // target must be ARGB8888 and outlive this object.
  explicit SoftwareRaster(SDL_Surface* target);
  ~SoftwareRaster();
  SoftwareRaster(const SoftwareRaster&) = delete;
  SoftwareRaster& operator=(const SoftwareRaster&) = delete;

  SDL_Surface* Target() const { return m_target; }
  // Draws into another ARGB8888 surface from now on (a resized frame).
  void SetTarget(SDL_Surface* target) { m_target = target; }

  // Fills the whole target with an opaque colour.
  void Clear(SDL_Color color);

  // corners go round the quad (any parallelogram) in target pixels, origin
  // top left, y down; uv are the matching texture coordinates, normalised.
  // Only pixels whose centres lie inside the quad and inside clip are drawn.
  void DrawQuad(const RasterTexture& texture, const std::array<SDL_FPoint, 4>& corners,
                const std::array<SDL_FPoint, 4>& uv, SDL_Color color, const SDL_Rect& clip);

  // Blends a colour over the pixels whose centres lie in rect (target
  // pixels), inside clip.
  void FillRect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip);

  // Quads drawn and the pixels they cover since construction (transparent
  // pixels that are skipped count too).
  std::uint64_t QuadCount() const { return m_quads; }
  std::uint64_t PixelCount() const { return m_pixels; }
  // Quads drawn as row copies of a texture or of a scaled copy of it.
  std::uint64_t CopiedQuadCount() const { return m_copiedQuads; }

  // Opaque, untinted, unturned quads are drawn as row copies of the texture
  // resampled once to their size in whole pixels (on by default). They cover
  // the same pixels as a sampled draw; their texels land at most half a pixel
  // from where sampling at the exact position would put them.
  void SetRowCopies(bool enabled) { m_rowCopies = enabled; }

  // Pixels whose samples can only fall on fully transparent texels (the
  // corners of a soft sprite) are skipped (on by default): they would be
  // left as they are, so the picture is the same.
  void SetSkipTransparent(bool enabled) { m_skipTransparent = enabled; }

  // Quads of a uniform texture are filled with its tinted texel (on by
  // default): sampling it anywhere gives that texel, so the picture is the
  // same.
  void SetUniformFills(bool enabled) { m_uniformFills = enabled; }

  // Bilinear spans go through the AVX2 kernels where the processor has them
  // (on by default); they draw exactly what the SSE2 kernels draw.
  void SetWideKernels(bool enabled);
  static bool WideKernelsAvailable();

  // Scaled copies kept per texture, and the largest side made.
  static constexpr std::size_t kScaledCopiesPerTexture = 4;
  static constexpr int kMaxScaledSide = 1024;

private:
  // The row-copy path; false when the quad does not qualify.
  bool DrawRowCopy(const RasterTexture& texture, const std::array<SDL_FPoint, 4>& corners,
                   const std::array<SDL_FPoint, 4>& uv, SDL_Color color, const SDL_Rect& clip);
  const RasterTexture::ScaledCopy& ScaledCopyOf(const RasterTexture& texture, const std::array<float, 4>& uv,
                                               int width, int height);

  SDL_Surface* m_target;
  bool m_rowCopies = true;
  bool m_skipTransparent = true;
  bool m_uniformFills = true;
  bool m_wideKernels;
  std::uint64_t m_copiedQuads = 0;
  std::uint64_t m_uses = 0;
  // A blended texel row for spans that run along the texture's rows.
  std::vector<std::uint32_t> m_scratch;
  std::unique_ptr<detail::LevelColumns> m_levelColumns;
  std::uint64_t m_quads = 0;
  std::uint64_t m_pixels = 0;
};

}  // namespace coil
