#include "render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "render/CoverHull.h"
#include "render/SoftwareRasterSpans.h"

#ifdef COIL_RASTER_SSE2
#include <emmintrin.h>
#endif

namespace coil {
namespace {

constexpr double kFixedOne = static_cast<double>(std::int64_t{1} << detail::kFixedShift);

inline std::int64_t Fixed(double value) { return static_cast<std::int64_t>(std::floor(value * kFixedOne + 0.5)); }

// std::ceil and std::floor to an integer, for values that the caller has
// bounded well inside its range (a library call and two conversions each
// otherwise, several per row).
template <class Integer>
inline Integer CeilTo(double value) {
  const auto truncated = static_cast<Integer>(value);
  return truncated + static_cast<Integer>(static_cast<double>(truncated) < value);
}
template <class Integer>
inline Integer FloorTo(double value) {
  const auto truncated = static_cast<Integer>(value);
  return truncated - static_cast<Integer>(static_cast<double>(truncated) > value);
}
// Fixed for a texel position bounded to a few texture sizes.
inline std::int64_t FixedPosition(double value) { return FloorTo<std::int64_t>(value * kFixedOne + 0.5); }

// Whether every sample of the span (and, bilinear, its right and upper
// neighbour) lies inside the region: positions step linearly, so the first
// and the last pixel tell.
bool StaysInside(const detail::Span& span, const detail::Region& region, bool linear) {
  using detail::kFixedShift;
  const std::int64_t back = linear ? detail::kHalfTexel : 0, reach = linear ? 1 : 0;
  const std::int64_t steps = span.count - 1;
  const std::int64_t xa = (span.x - back) >> kFixedShift, xb = (span.x - back + span.dx * steps) >> kFixedShift;
  const std::int64_t ya = (span.y - back) >> kFixedShift, yb = (span.y - back + span.dy * steps) >> kFixedShift;
  return std::min(xa, xb) >= region.x0 && std::max(xa, xb) + reach <= region.x1 && std::min(ya, yb) >= region.y0 &&
         std::max(ya, yb) + reach <= region.y1;
}

// One texel per pixel along both axes (a copy, possibly mirrored).
bool IsPixelExact(double dxdx, double dydx, double dxdy, double dydy) {
  constexpr double kTolerance = 1e-3;
  return std::fabs(std::fabs(dxdx) - 1.0) < kTolerance && std::fabs(std::fabs(dydy) - 1.0) < kTolerance &&
         std::fabs(dydx) < kTolerance && std::fabs(dxdy) < kTolerance;
}

// count pixels of a tinted texel, as the span kernels put it pixel by pixel:
// stored when opaque, blended over otherwise, none when transparent.
void FillSpan(std::uint32_t* out, int count, std::uint32_t texel) {
  const std::uint32_t alpha = texel >> 24;
  if (alpha == 255u) {
    std::fill(out, out + count, texel);
    return;
  }
  if (alpha == 0u) return;
  int i = 0;
#ifdef COIL_RASTER_SSE2
  // Over, four pixels at a time, with the same rounding.
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(255u - alpha));
  const __m128i source = _mm_set1_epi32(static_cast<int>(texel));
  const auto keep = [&](__m128i dst) {
    const __m128i kept = _mm_add_epi16(_mm_mullo_epi16(dst, inverse), half);
    return _mm_srli_epi16(_mm_add_epi16(kept, _mm_srli_epi16(kept, 8)), 8);
  };
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(out + i);
    const __m128i dst = _mm_loadu_si128(at);
    const __m128i kept = _mm_packus_epi16(keep(_mm_unpacklo_epi8(dst, zero)), keep(_mm_unpackhi_epi8(dst, zero)));
    _mm_storeu_si128(at, _mm_add_epi8(kept, source));
  }
#endif
  for (; i < count; ++i) out[i] = detail::Over(texel, out[i]);
}

std::uint32_t Premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const auto scale = [a](std::uint32_t c) { return (c * a + 127u) / 255u; };
  return static_cast<std::uint32_t>(a) << 24 | scale(r) << 16 | scale(g) << 8 | scale(b);
}

}  // namespace

void RasterTexture::AssignRgba(const std::uint8_t* rgba, int w, int h, int pitch) {
  width = std::max(w, 0);
  height = std::max(h, 0);
  texels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  scaledCopies.clear();
  coverRows.clear();
  opaque = true;
  uniform = !texels.empty();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint32_t* out = texels.data() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x, in += 4) {
      out[x] = Premultiply(in[0], in[1], in[2], in[3]);
      opaque = opaque && in[3] == 255;
      uniform = uniform && out[x] == texels[0];
    }
  }
}

bool RasterTexture::AssignSurface(SDL_Surface* surface) {
  if (surface == nullptr) return false;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (converted == nullptr) return false;
  const bool locked = SDL_LockSurface(converted) == 0;
  if (locked) {
    AssignRgba(static_cast<const std::uint8_t*>(converted->pixels), converted->w, converted->h, converted->pitch);
    SDL_UnlockSurface(converted);
  }
  SDL_FreeSurface(converted);
  return locked;
}

SoftwareRaster::SoftwareRaster(SDL_Surface* target)
    : m_target(target),
      m_wideKernels(WideKernelsAvailable()),
      m_levelColumns(std::make_unique<detail::LevelColumns>()) {}

void SoftwareRaster::SetWideKernels(bool enabled) { m_wideKernels = enabled && WideKernelsAvailable(); }

bool SoftwareRaster::WideKernelsAvailable() { return detail::WideSpanTable() != nullptr; }

SoftwareRaster::~SoftwareRaster() = default;

void SoftwareRaster::Clear(SDL_Color color) {
  SDL_FillRect(m_target, nullptr, SDL_MapRGBA(m_target->format, color.r, color.g, color.b, 255));
}

void SoftwareRaster::FillRect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip) {
  if (color.a == 0 || !(rect.w > 0.0f) || !(rect.h > 0.0f)) return;
  const auto column = [](double at) { return std::ceil(at - 0.5); };
  const int x0 = static_cast<int>(std::max<double>({column(rect.x), static_cast<double>(clip.x), 0.0}));
  const int x1 = static_cast<int>(
      std::min<double>({column(static_cast<double>(rect.x) + rect.w), static_cast<double>(clip.x) + clip.w,
                        static_cast<double>(m_target->w)}));
  const int y0 = static_cast<int>(std::max<double>({column(rect.y), static_cast<double>(clip.y), 0.0}));
  const int y1 = static_cast<int>(
      std::min<double>({column(static_cast<double>(rect.y) + rect.h), static_cast<double>(clip.y) + clip.h,
                        static_cast<double>(m_target->h)}));
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t fill = Premultiply(color.r, color.g, color.b, color.a);
  auto* pixels = static_cast<std::uint8_t*>(m_target->pixels);
  ++m_quads;
  for (int row = y0; row < y1; ++row) {
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * m_target->pitch);
    if (color.a == 255) {
      std::fill(out + x0, out + x1, fill);
    } else {
      for (int x = x0; x < x1; ++x) out[x] = detail::Over(fill, out[x]);
    }
  }
  m_pixels += static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
}

bool SoftwareRaster::DrawRowCopy(const RasterTexture& texture, const std::array<SDL_FPoint, 4>& corners,
                                 const std::array<SDL_FPoint, 4>& uv, SDL_Color color, const SDL_Rect& clip) {
  const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
  if (!m_rowCopies || !texture.opaque || !white) return false;
  // Unturned: the first edge runs along x on the target and along u in the
  // texture, the second along y and v. Upside down is a copy in reverse row
  // order; mirrored left to right goes the sampled way.
  const bool level = corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
                     corners[3].x == corners[0].x;
  const bool levelUv = uv[0].y == uv[1].y && uv[1].x == uv[2].x && uv[2].y == uv[3].y && uv[3].x == uv[0].x;
  if (!level || !levelUv) return false;
  const float ex = corners[1].x - corners[0].x, ey = corners[3].y - corners[0].y;
  const float du = uv[1].x - uv[0].x, dv = uv[3].y - uv[0].y;
  if (ex == 0.0f || ey == 0.0f || du == 0.0f || dv == 0.0f || (ex > 0.0f) != (du > 0.0f)) return false;
  const bool upsideDown = (ey > 0.0f) != (dv > 0.0f);
  const std::array<float, 4> part{std::min(uv[0].x, uv[1].x), std::min(uv[0].y, uv[3].y), std::max(uv[0].x, uv[1].x),
                                  std::max(uv[0].y, uv[3].y)};
  if (part[0] < 0.0f || part[1] < 0.0f || part[2] > 1.0f || part[3] > 1.0f) return false;
  // The pixels whose centres lie inside, as the sampled draw finds them.
  const auto column = [](float at) { return std::ceil(static_cast<double>(at) - 0.5); };
  const double left = column(std::min(corners[0].x, corners[1].x)), right = column(std::max(corners[0].x, corners[1].x));
  const double top = column(std::min(corners[0].y, corners[3].y)), bottom = column(std::max(corners[0].y, corners[3].y));
  // Far off the target (or not finite) goes the sampled way, which clamps.
  constexpr double kFar = 1 << 24;
  const bool near = std::fabs(left) < kFar && std::fabs(right) < kFar && std::fabs(top) < kFar && std::fabs(bottom) < kFar;
  if (!near || right - left > kMaxScaledSide || bottom - top > kMaxScaledSide) return false;
  const int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
  const int width = static_cast<int>(right) - x0, height = static_cast<int>(bottom) - y0;
  const int clipX0 = std::max({clip.x, 0, x0}), clipX1 = std::min({clip.x + clip.w, m_target->w, x0 + width});
  const int clipY0 = std::max({clip.y, 0, y0}), clipY1 = std::min({clip.y + clip.h, m_target->h, y0 + height});
  ++m_quads;
  ++m_copiedQuads;
  if (width <= 0 || height <= 0 || clipX0 >= clipX1 || clipY0 >= clipY1) return true;

  const std::uint32_t* source;
  int pitch;
  const auto texel = [](float at, int size) { return static_cast<double>(at) * size; };
  const double partX = texel(part[0], texture.width), partY = texel(part[1], texture.height);
  if (texel(part[2], texture.width) - partX == width && texel(part[3], texture.height) - partY == height &&
      partX == std::floor(partX) && partY == std::floor(partY)) {
    // Shown one texel per pixel already.
    source = texture.texels.data() + static_cast<std::ptrdiff_t>(partY) * texture.width + static_cast<int>(partX);
    pitch = texture.width;
  } else {
    source = ScaledCopyOf(texture, part, width, height).texels.data();
    pitch = width;
  }
  auto* pixels = static_cast<std::uint8_t*>(m_target->pixels);
  const std::size_t bytes = static_cast<std::size_t>(clipX1 - clipX0) * sizeof(std::uint32_t);
  for (int row = clipY0; row < clipY1; ++row) {
    const int from = upsideDown ? height - 1 - (row - y0) : row - y0;
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * m_target->pitch);
    std::memcpy(out + clipX0, source + static_cast<std::ptrdiff_t>(from) * pitch + (clipX0 - x0), bytes);
  }
  m_pixels += static_cast<std::uint64_t>(clipX1 - clipX0) * static_cast<std::uint64_t>(clipY1 - clipY0);
  return true;
}

const RasterTexture::ScaledCopy& SoftwareRaster::ScaledCopyOf(const RasterTexture& texture,
                                                              const std::array<float, 4>& uv, int width, int height) {
  ++m_uses;
  auto& copies = texture.scaledCopies;
  for (RasterTexture::ScaledCopy& copy : copies) {
    if (copy.width == width && copy.height == height && copy.uv == uv) {
      copy.lastUse = m_uses;
      return copy;
    }
  }
  // A new size (the zoom changed): replace the copy used longest ago.
  RasterTexture::ScaledCopy* slot;
  if (copies.size() < kScaledCopiesPerTexture) {
    slot = &copies.emplace_back();
  } else {
    slot = &*std::min_element(copies.begin(), copies.end(),
                              [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
  }
  slot->uv = uv;
  slot->width = width;
  slot->height = height;
  slot->lastUse = m_uses;
  slot->texels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  // Resampled by the sampled path itself, into the copy's texels, so the copy
  // holds what a draw at a whole-pixel position would.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(slot->texels.data(), width, height, 32,
                                                            width * static_cast<int>(sizeof(std::uint32_t)),
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface != nullptr) {
    SoftwareRaster resampler(surface);
    resampler.SetRowCopies(false);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    resampler.DrawQuad(texture, {SDL_FPoint{0, 0}, {w, 0}, {w, h}, {0, h}},
                       {SDL_FPoint{uv[0], uv[1]}, {uv[2], uv[1]}, {uv[2], uv[3]}, {uv[0], uv[3]}},
                       SDL_Color{255, 255, 255, 255}, SDL_Rect{0, 0, width, height});
    SDL_FreeSurface(surface);
  }
  return *slot;
}

void SoftwareRaster::DrawQuad(const RasterTexture& texture, const std::array<SDL_FPoint, 4>& corners,
                              const std::array<SDL_FPoint, 4>& uv, SDL_Color color, const SDL_Rect& clip) {
  if (texture.width <= 0 || texture.height <= 0 || color.a == 0) return;
  if (DrawRowCopy(texture, corners, uv, color, clip)) return;
  const int clipX0 = std::max(clip.x, 0), clipX1 = std::min(clip.x + clip.w, m_target->w);
  const int clipY0 = std::max(clip.y, 0), clipY1 = std::min(clip.y + clip.h, m_target->h);
  if (clipX0 >= clipX1 || clipY0 >= clipY1) return;

  // The quad is origin + s * e1 + t * e2 for s, t in [0, 1).
  const double ox = corners[0].x, oy = corners[0].y;
  const double e1x = corners[1].x - ox, e1y = corners[1].y - oy;
  const double e2x = corners[3].x - ox, e2y = corners[3].y - oy;
  const double det = e1x * e2y - e1y * e2x;
  if (!(std::fabs(det) > 1e-6) || !std::isfinite(det)) return;
  // Target pixel -> (s, t).
  const double sdx = e2y / det, sdy = -e2x / det;
  const double tdx = -e1y / det, tdy = e1x / det;
  // (s, t) -> texel position.
  const double w = texture.width, h = texture.height;
  const double us = (uv[1].x - uv[0].x) * w, ut = (uv[3].x - uv[0].x) * w, u0 = uv[0].x * w;
  const double vs = (uv[1].y - uv[0].y) * h, vt = (uv[3].y - uv[0].y) * h, v0 = uv[0].y * h;
  // Target pixel -> texel position, directly.
  const double xdx = us * sdx + ut * tdx, xdy = us * sdy + ut * tdy;
  const double ydx = vs * sdx + vt * tdx, ydy = vs * sdy + vt * tdy;

  // The part of the texture the quad shows; samples never leave it, so
  // neighbours in an atlas do not bleed in.
  const auto bound = [](double a, double b, double c, double d, int size, bool high) {
    const double value = high ? std::max({a, b, c, d}) : std::min({a, b, c, d});
    const double rounded = std::round(value * size);
    return static_cast<int>(std::clamp(rounded, 0.0, static_cast<double>(size)));
  };
  detail::Region region;
  region.texels = texture.texels.data();
  if (m_scratch.size() < static_cast<std::size_t>(texture.width) + 8) m_scratch.resize(texture.width + 8);
  region.scratch = m_scratch.data();
  region.scratchSize = static_cast<std::int64_t>(m_scratch.size());
  m_levelColumns->count = -1;
  region.pitch = texture.width;
  region.x0 = bound(uv[0].x, uv[1].x, uv[2].x, uv[3].x, texture.width, false);
  region.x1 = bound(uv[0].x, uv[1].x, uv[2].x, uv[3].x, texture.width, true) - 1;
  region.y0 = bound(uv[0].y, uv[1].y, uv[2].y, uv[3].y, texture.height, false);
  region.y1 = bound(uv[0].y, uv[1].y, uv[2].y, uv[3].y, texture.height, true) - 1;
  region.x1 = std::clamp(region.x1, region.x0, texture.width - 1);
  region.y1 = std::clamp(region.y1, region.y0, texture.height - 1);
  region.x0 = std::min(region.x0, region.x1);
  region.y0 = std::min(region.y0, region.y1);

  using detail::TintKind;
  const detail::Tint tint = detail::Tint::Of(color);
  const TintKind tintKind = tint.IsWhite()     ? (texture.opaque ? TintKind::Opaque : TintKind::None)
                            : tint.IsUniform() ? TintKind::Uniform
                                               : TintKind::General;
  // A uniform texture samples to its one texel wherever it is read.
  const bool fill = m_uniformFills && texture.uniform;
  const std::uint32_t fillTexel = tintKind == TintKind::Uniform   ? detail::ApplyUniformTint(texture.texels[0], tint.a)
                                  : tintKind == TintKind::General ? detail::ApplyTint(texture.texels[0], tint)
                                                                  : texture.texels[0];
  const bool linear = texture.linear && !IsPixelExact(xdx, ydx, xdy, ydy);
  const detail::SpanTable& table = m_wideKernels ? *detail::WideSpanTable() : detail::kSpanTable;
  const detail::SpanFunctions& spans = table[linear ? 1 : 0][static_cast<std::size_t>(tintKind)];

  double minY = oy, maxY = oy;
  for (const SDL_FPoint& corner : corners) {
    minY = std::min(minY, static_cast<double>(corner.y));
    maxY = std::max(maxY, static_cast<double>(corner.y));
  }
  // Rows whose pixel centres can lie inside.
  const int rowBegin = static_cast<int>(std::max<double>(clipY0, std::ceil(minY - 0.5)));
  const int rowEnd = static_cast<int>(std::min<double>(clipY1, std::ceil(maxY - 0.5)));

  // Where each row's centre line crosses the quad's edges. Each edge is
  // worked out from its end points alone, lower one first, so quads that
  // share an edge find the same crossings and share its pixels out exactly.
  struct Edge {
    double lowX, lowY, highY, slope;
  };
  std::array<Edge, 4> edges;
  for (std::size_t i = 0; i < 4; ++i) {
    SDL_FPoint low = corners[i], high = corners[(i + 1) % 4];
    if (low.y > high.y || (low.y == high.y && low.x > high.x)) std::swap(low, high);
    const double rise = static_cast<double>(high.y) - low.y;
    // A level edge crosses no row centre (its rows are half-open).
    edges[i] = {low.x, low.y, high.y, rise > 0.0 ? (static_cast<double>(high.x) - low.x) / rise : 0.0};
  }

  // Where at + step * px lies in [from, to), with a margin for the fixed
  // point stepping; inverse is 1 / step, 0 for no step.
  const auto narrow = [](double at, double inverse, double from, double to, double& low, double& high) {
    constexpr double kMargin = 1.0 / 64.0;
    from += kMargin;
    to -= kMargin;
    if (inverse == 0.0) {
      if (!(at >= from && at < to)) high = low;
      return;
    }
    const double a = (from - at) * inverse, b = (to - at) * inverse;
    low = std::max(low, std::min(a, b));
    high = std::min(high, std::max(a, b));
  };
  const auto inverseOf = [](double step) { return std::fabs(step) < 1e-12 ? 0.0 : 1.0 / step; };
  const double inverseX = inverseOf(xdx), inverseY = inverseOf(ydx);
  // Texel positions that need no clamping: bilinear samples reach half a
  // texel either way.
  const double sampleLow = linear ? 0.5 : 0.0, sampleHigh = linear ? 0.5 : 1.0;

  auto* pixels = static_cast<std::uint8_t*>(m_target->pixels);
  const std::int64_t stepX = Fixed(xdx), stepY = Fixed(ydx);
  // Bilinear spans along texel rows covering a few texels per pixel at most
  // take the column pass, where the kernels have one.
  constexpr std::int64_t kLevelStepLimit = std::int64_t{4} << detail::kFixedShift;
  const bool level = spans.level != nullptr && stepY == 0 && stepX < kLevelStepLimit && stepX > -kLevelStepLimit;
  detail::CoverHull hull;
  if (m_skipTransparent && !fill) hull.Prepare(texture, region.x0, region.x1, region.y0, region.y1, {u0, v0, xdx, ydx, xdy, ydy});
  const bool trim = m_skipTransparent && hull.Trims();
  const bool hullInside =
      trim && hull.Within(region.x0 + sampleLow, region.x1 + sampleHigh, region.y0 + sampleLow, region.y1 + sampleHigh);
  ++m_quads;
  // The edges a row's centre line crosses change only at corners: rows up to
  // bandEnd cross the same ones, found once for the band.
  std::array<const Edge*, 4> crossed{};
  std::size_t crossedCount = 0;
  int bandEnd = rowBegin;
  for (int row = rowBegin; row < rowEnd; ++row) {
    const double centreY = row + 0.5, py = centreY - oy;
    if (row >= bandEnd) {
      crossedCount = 0;
      double next = rowEnd;
      for (const Edge& edge : edges) {
        if (centreY >= edge.lowY && centreY < edge.highY) {
          crossed[crossedCount++] = &edge;
          next = std::min(next, edge.highY);
        } else if (edge.lowY > centreY) {
          next = std::min(next, edge.lowY);
        }
      }
      // The first row whose centre reaches next.
      bandEnd = std::max(row + 1, CeilTo<int>(next - 0.5));
    }
    double left = std::numeric_limits<double>::infinity(), right = -left;
    for (std::size_t i = 0; i < crossedCount; ++i) {
      const Edge& edge = *crossed[i];
      const double crossing = edge.lowX + (centreY - edge.lowY) * edge.slope;
      left = std::min(left, crossing);
      right = std::max(right, crossing);
    }
    if (!(left < right)) continue;
    const double low = left - ox, high = right - ox;
    // Pixel centres in [left, right), as pixel columns.
    // Bounded first: anything beyond the clip by a pixel comes to the same.
    int begin = std::max(clipX0, CeilTo<int>(std::clamp(left - 0.5, clipX0 - 1.0, clipX1 + 1.0)));
    int stop = std::min(clipX1, CeilTo<int>(std::clamp(right - 0.5, clipX0 - 1.0, clipX1 + 1.0)));
    if (begin >= stop) continue;
    m_pixels += static_cast<std::uint64_t>(stop - begin);
    auto* rowPixels = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * m_target->pitch);
    if (fill) {
      FillSpan(rowPixels + begin, stop - begin, fillTexel);
      continue;
    }

    const double rowX = u0 + xdy * py, rowY = v0 + ydy * py;
    const double px = begin + 0.5 - ox;
    detail::Span span;
    span.out = rowPixels + begin;
    span.count = stop - begin;
    span.x = FixedPosition(std::clamp(rowX + xdx * px, -w - 2.0, 2.0 * w + 2.0));
    span.y = FixedPosition(std::clamp(rowY + ydx * px, -h - 2.0, 2.0 * h + 2.0));
    span.dx = stepX;
    span.dy = stepY;
    if (trim) {
      // Only the pixels whose samples can reach a texel that is not
      // transparent, stepped to from the row's first so that each keeps its
      // position to the last bit.
      double visibleLow = low, visibleHigh = high;
      hull.Trim(py, visibleLow, visibleHigh);
      if (!(visibleLow <= visibleHigh)) continue;
      const auto bounded = [&](double at) { return std::clamp(at + ox - 0.5, begin - 1.0, stop + 1.0); };
      const int from = std::max(begin, CeilTo<int>(bounded(visibleLow)));
      const int to = std::min(stop, FloorTo<int>(bounded(visibleHigh)) + 1);
      if (from >= to) continue;
      // Spans along texel rows keep their whole row's column pass, worked
      // out once for rows of one length, and draw the visible part of it.
      if (level && spans.level(span, region, tint, *m_levelColumns, from - begin, to - begin)) continue;
      span.out += from - begin;
      span.x += span.dx * (from - begin);
      span.y += span.dy * (from - begin);
      span.count = to - from;
      begin = from;
      stop = to;
      // Soft sprites with a transparent margin: the visible pixels sample
      // inside the region.
      if (hullInside && StaysInside(span, region, linear)) {
        spans.inside(span, region, tint);
        continue;
      }
    } else if (level && spans.level(span, region, tint, *m_levelColumns, 0, span.count)) {
      continue;
    }
    // The columns whose samples stay inside the region go without clamping;
    // the few at the quad's edges are clamped.
    double insideLow = low, insideHigh = high;
    narrow(rowX, inverseX, region.x0 + sampleLow, region.x1 + sampleHigh, insideLow, insideHigh);
    narrow(rowY, inverseY, region.y0 + sampleLow, region.y1 + sampleHigh, insideLow, insideHigh);
    int insideBegin = stop, insideEnd = stop;
    if (insideLow < insideHigh) {
      const auto column = [&](double at) { return CeilTo<int>(std::clamp(at, begin - 1.0, stop + 1.0)); };
      insideBegin = std::clamp(column(insideLow + ox - 0.5), begin, stop);
      insideEnd = std::clamp(column(insideHigh + ox - 0.5), insideBegin, stop);
    }
    const auto piece = [&](int from, int to, bool free) {
      if (from >= to) return;
      detail::Span part = span;
      part.out = span.out + (from - begin);
      part.count = to - from;
      part.x = span.x + span.dx * (from - begin);
      part.y = span.y + span.dy * (from - begin);
      (free && StaysInside(part, region, linear) ? spans.inside : spans.clamped)(part, region, tint);
    };
    piece(begin, insideBegin, false);
    piece(insideBegin, insideEnd, true);
    piece(insideEnd, stop, false);
  }
}

}  // namespace coil
