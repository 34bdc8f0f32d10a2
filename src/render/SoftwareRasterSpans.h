#pragma once

// What the software rasteriser's quad walk (SoftwareRaster.cpp) and its span
// kernels share: the span and its texels, the tint, the blend, and the span
// code that every processor runs. The kernels for a processor, SSE2
// (SoftwareRasterSse2.cpp, with AVX2 for turned spans where the processor has
// it) or plain integer code (SoftwareRasterScalar.cpp), plug into that code
// and draw the same pixels.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

// SSE2 is part of x86-64; elsewhere (or with COIL_RASTER_SCALAR defined)
// plain integer code draws the same pixels, more slowly.
#if defined(__SSE2__) && !defined(COIL_RASTER_SCALAR)
#define COIL_RASTER_SSE2 1
#endif

namespace coil::detail {

// Texel positions step in 16.16 fixed point along a span.
constexpr int kFixedShift = 16;
// Bilinear sampling starts half a texel back, so texel centres sample exactly.
constexpr std::int64_t kHalfTexel = std::int64_t{1} << (kFixedShift - 1);
// Bilinear weights and tint factors are in 1/256ths: this is one.
constexpr int kWeightOne = 256;

// The bilinear weight of a position towards the next texel, 0..255: the top
// eight bits of its fraction.
inline std::uint32_t WeightOf(std::int64_t position) {
  return static_cast<std::uint32_t>((position >> (kFixedShift - 8)) & 0xFF);
}

// Texels and target pixels are handled two channels at a time: red and blue
// (or alpha and green, shifted down) sit in the low bytes of two 16-bit lanes,
// so one multiplication scales both.
constexpr std::uint32_t kLanes = 0x00FF00FFu;
// Half of a byte's 256ths in each lane, which rounds the lanes' products.
constexpr std::uint32_t kLaneHalves = 0x00800080u;

// Premultiplied src over dst.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t inverse = 255u - (src >> 24);
  std::uint32_t rb = (dst & kLanes) * inverse + kLaneHalves;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  std::uint32_t ag = ((dst >> 8) & kLanes) * inverse + kLaneHalves;
  ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
  return src + (rb | ag);
}

// A vertex colour as per-channel factors 0..256 on premultiplied texels: the
// colour channels carry the colour's alpha too, so c <= a stays true.
struct Tint {
  std::uint32_t r = kWeightOne, g = kWeightOne, b = kWeightOne, a = kWeightOne;

  static Tint Of(SDL_Color color) {
    const auto factor = [](unsigned value) { return (value * kWeightOne + 127u) / 255u; };
    const auto premultiplied = [&](unsigned channel) {
      return (channel * color.a * kWeightOne + 255u * 255u / 2u) / (255u * 255u);
    };
    return {premultiplied(color.r), premultiplied(color.g), premultiplied(color.b), factor(color.a)};
  }
  bool IsWhite() const { return r == kWeightOne && g == kWeightOne && b == kWeightOne && a == kWeightOne; }
  bool IsUniform() const { return r == a && g == a && b == a; }
};

inline std::uint32_t Scale(std::uint32_t channel, std::uint32_t factor) { return (channel * factor + 128u) >> 8; }

inline std::uint32_t ApplyTint(std::uint32_t p, const Tint& tint) {
  return Scale(p >> 24, tint.a) << 24 | Scale((p >> 16) & 0xFFu, tint.r) << 16 | Scale((p >> 8) & 0xFFu, tint.g) << 8 |
         Scale(p & 0xFFu, tint.b);
}

inline std::uint32_t ApplyUniformTint(std::uint32_t p, std::uint32_t factor) {
  const std::uint32_t rb = (((p & kLanes) * factor + kLaneHalves) >> 8) & kLanes;
  const std::uint32_t ag = (((p >> 8) & kLanes) * factor + kLaneHalves) & ~kLanes;
  return rb | ag;
}

// Opaque: untinted texels of an opaque texture, stored without blending.
enum class TintKind { Opaque, None, Uniform, General };
constexpr std::size_t kTintKinds = 4;

struct Span {
  std::uint32_t* out;
  int count;
  std::int64_t x, y;    // texel position of the first pixel's centre, 16.16
  std::int64_t dx, dy;  // per pixel step
};

struct Region {
  const std::uint32_t* texels;
  int pitch;  // texels per row
  int x0, x1, y0, y1;  // inclusive texel bounds of the sprite's part of the texture
  std::uint32_t* scratch;  // room for scratchSize texels
  std::int64_t scratchSize;
};

// The per-pixel half of a span along texel rows: which blended column each
// pixel starts at and its weights, the same for every row of a quad that is
// not turned, so it is worked out once per quad.
struct LevelColumns {
  std::int64_t x = 0, dx = 0;
  int count = -1;
  std::vector<std::int32_t> at;
  std::vector<std::array<std::int16_t, 8>> weights;  // [256 - w] x 4, [w] x 4

  void Prepare(std::int64_t startX, std::int64_t stepX, int pixels, std::int64_t first) {
    if (startX == x && stepX == dx && pixels == count) return;
    x = startX;
    dx = stepX;
    count = pixels;
    at.resize(static_cast<std::size_t>(pixels));
    weights.resize(static_cast<std::size_t>(pixels));
    std::int64_t step = startX - (first << kFixedShift);
    for (int i = 0; i < pixels; ++i, step += stepX) {
      at[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(step >> kFixedShift);
      const auto right = static_cast<short>(WeightOf(step)), left = static_cast<short>(kWeightOne - right);
      weights[static_cast<std::size_t>(i)] = {left, left, left, left, right, right, right, right};
    }
  }
};

using SpanFunction = void (*)(const Span&, const Region&, const Tint&);

// How a quad's spans are drawn: where samples may fall outside the region,
// where they cannot, and along texel rows (bilinear only, and null where the
// processor's kernels have no such pass), which draws the pixels from..to - 1
// of the span. False from level: drawn nothing, the span goes the general way.
struct SpanFunctions {
  SpanFunction clamped;
  SpanFunction inside;
  bool (*level)(const Span&, const Region&, const Tint&, LevelColumns&, int from, int to);
};

// For spans along texel rows (SSE2 kernels): prepares the span's column pass
// and blends its two texel rows into region.scratch for the columns that
// pixels from..to - 1 read (at columns.at[i] and the one after it); false,
// doing nothing, when they do not fit the scratch row.
bool BlendLevelColumns(const Span& span, const Region& region, LevelColumns& columns, int from, int to);

// The span functions by sampling (nearest, bilinear) and tint kind, defined
// by the kernels that are built: a constant table, so a quad picks its
// functions with a load rather than a call.
using SpanTable = std::array<std::array<SpanFunctions, kTintKinds>, 2>;
extern const SpanTable kSpanTable;
// The same with wider kernels in place where the processor runs them (AVX2,
// SoftwareRasterAvx2.cpp), drawing the same pixels; null where it does not
// or they are not built.
const SpanTable* WideSpanTable();

inline int Clamp(std::int64_t value, int low, int high) {
  return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

template <TintKind kTint>
inline void Put(std::uint32_t* out, std::uint32_t texel, const Tint& tint) {
  if constexpr (kTint == TintKind::Uniform) texel = ApplyUniformTint(texel, tint.a);
  if constexpr (kTint == TintKind::General) texel = ApplyTint(texel, tint);
  if constexpr (kTint == TintKind::Opaque) {
    *out = texel;
  } else {
    // Transparent texels (most of a soft sprite's corners) leave the
    // target alone.
    if ((texel >> 24) != 0u) *out = Over(texel, *out);
  }
}

// The span code that each processor's kernels plug into. Kernels provides
//   Bilinear(row0, row1, x0, x1, wx, wy): the blend of the texels x0 and x1
//     of two rows, weights 0..255 towards x1 and row1;
//   DrawInsideLinear<kTint>(span, region, tint): bilinear spans whose
//     samples all lie inside the region;
//   kLevelSpans, and where it is true DrawLevelSpan<kTint>(span, region,
//     tint, columns, from, to): pixels from..to - 1 of a bilinear span along
//     texel rows, false when not drawn.
//
// DrawSpanOf draws any span one pixel at a time. kClamp: some samples fall
// outside the region and are pulled back to its edge; spans known to stay
// inside skip that.
template <class Kernels, bool kLinear, TintKind kTint, bool kClamp>
void DrawSpanOf(const Span span, const Region region, const Tint tint) {
  std::int64_t x = span.x, y = span.y;
  if constexpr (kLinear) {
    x -= kHalfTexel;
    y -= kHalfTexel;
  }
  for (int i = 0; i < span.count; ++i, x += span.dx, y += span.dy) {
    std::uint32_t texel;
    const std::int64_t ix = x >> kFixedShift, iy = y >> kFixedShift;
    if constexpr (kLinear) {
      int x0 = static_cast<int>(ix), x1 = x0 + 1, y0 = static_cast<int>(iy), y1 = y0 + 1;
      if constexpr (kClamp) {
        x0 = Clamp(ix, region.x0, region.x1);
        x1 = Clamp(ix + 1, region.x0, region.x1);
        y0 = Clamp(iy, region.y0, region.y1);
        y1 = Clamp(iy + 1, region.y0, region.y1);
      }
      const std::uint32_t* row0 = region.texels + static_cast<std::ptrdiff_t>(y0) * region.pitch;
      const std::uint32_t* row1 = region.texels + static_cast<std::ptrdiff_t>(y1) * region.pitch;
      texel = Kernels::Bilinear(row0, row1, x0, x1, WeightOf(x), WeightOf(y));
    } else {
      int tx = static_cast<int>(ix), ty = static_cast<int>(iy);
      if constexpr (kClamp) {
        tx = Clamp(ix, region.x0, region.x1);
        ty = Clamp(iy, region.y0, region.y1);
      }
      texel = region.texels[static_cast<std::ptrdiff_t>(ty) * region.pitch + tx];
    }
    Put<kTint>(span.out + i, texel, tint);
  }
}

// Spans, regions and tints are taken by value in the span functions: target
// pixels are unsigned ints, which may alias the int fields of anything
// reached by reference, and that would reload every field for every pixel.
template <class Kernels, bool kLinear, TintKind kTint, bool kClamp>
void DrawSpan(const Span& span, const Region& region, const Tint& tint) {
  if constexpr (kLinear && !kClamp) {
    Kernels::template DrawInsideLinear<kTint>(span, region, tint);
  } else {
    DrawSpanOf<Kernels, kLinear, kTint, kClamp>(span, region, tint);
  }
}

template <class Kernels, TintKind kTint>
bool DrawLevel(const Span& span, const Region& region, const Tint& tint, LevelColumns& columns, int from, int to) {
  return Kernels::template DrawLevelSpan<kTint>(span, region, tint, columns, from, to);
}

template <class Kernels, bool kLinear, TintKind kTint>
constexpr SpanFunctions SpansOf() {
  SpanFunctions functions{&DrawSpan<Kernels, kLinear, kTint, true>, &DrawSpan<Kernels, kLinear, kTint, false>,
                          nullptr};
  if constexpr (kLinear && Kernels::kLevelSpans) functions.level = &DrawLevel<Kernels, kTint>;
  return functions;
}

template <class Kernels, bool kLinear>
constexpr std::array<SpanFunctions, kTintKinds> SpansByTint() {
  return {SpansOf<Kernels, kLinear, TintKind::Opaque>(), SpansOf<Kernels, kLinear, TintKind::None>(),
          SpansOf<Kernels, kLinear, TintKind::Uniform>(), SpansOf<Kernels, kLinear, TintKind::General>()};
}

template <class Kernels>
constexpr SpanTable SpanTableOf() {
  return {SpansByTint<Kernels, false>(), SpansByTint<Kernels, true>()};
}

}  // namespace coil::detail
