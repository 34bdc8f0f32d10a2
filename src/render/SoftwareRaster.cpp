#include "render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

// SSE2 is part of x86-64; elsewhere (or with COIL_RASTER_SCALAR defined)
// plain integer code draws the same pixels, more slowly.
#if defined(__SSE2__) && !defined(COIL_RASTER_SCALAR)
#define COIL_RASTER_SSE2 1
#include <emmintrin.h>
#endif

namespace coil {
namespace {

// Texels and target pixels are handled two channels at a time: red and blue
// (or alpha and green, shifted down) sit in the low bytes of two 16-bit lanes,
// so one multiplication scales both.
constexpr std::uint32_t kLanes = 0x00FF00FFu;

// Premultiplied src over dst.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t inverse = 255u - (src >> 24);
  std::uint32_t rb = (dst & kLanes) * inverse + 0x00800080u;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  std::uint32_t ag = ((dst >> 8) & kLanes) * inverse + 0x00800080u;
  ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
  return src + (rb | ag);
}

// A vertex colour as per-channel factors 0..256 on premultiplied texels: the
// colour channels carry the colour's alpha too, so c <= a stays true.
struct Tint {
  std::uint32_t r = 256, g = 256, b = 256, a = 256;

  static Tint Of(SDL_Color color) {
    const auto factor = [](unsigned value) { return (value * 256u + 127u) / 255u; };
    const auto premultiplied = [&](unsigned channel) { return (channel * color.a * 256u + 32512u) / 65025u; };
    return {premultiplied(color.r), premultiplied(color.g), premultiplied(color.b), factor(color.a)};
  }
  bool IsWhite() const { return r == 256 && g == 256 && b == 256 && a == 256; }
  bool IsUniform() const { return r == a && g == a && b == a; }
};

inline std::uint32_t Scale(std::uint32_t channel, std::uint32_t factor) { return (channel * factor + 128u) >> 8; }

inline std::uint32_t ApplyTint(std::uint32_t p, const Tint& tint) {
  return Scale(p >> 24, tint.a) << 24 | Scale((p >> 16) & 0xFFu, tint.r) << 16 | Scale((p >> 8) & 0xFFu, tint.g) << 8 |
         Scale(p & 0xFFu, tint.b);
}

inline std::uint32_t ApplyUniformTint(std::uint32_t p, std::uint32_t factor) {
  const std::uint32_t rb = (((p & kLanes) * factor + 0x00800080u) >> 8) & kLanes;
  const std::uint32_t ag = (((p >> 8) & kLanes) * factor + 0x00800080u) & ~kLanes;
  return rb | ag;
}

// Opaque: untinted texels of an opaque texture, stored without blending.
enum class TintKind { Opaque, None, Uniform, General };

// Texel positions step in 16.16 fixed point along a span.
constexpr double kOne = 65536.0;

inline std::int64_t Fixed(double value) { return static_cast<std::int64_t>(std::floor(value * kOne + 0.5)); }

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

#if COIL_RASTER_SSE2
// The bilinear blend of the texels (x, y), (x + 1, y), (x, y + 1) and
// (x + 1, y + 1), weights 0..255 towards the second column and row; the
// sixteen bits of each lane hold channel x weight sums up to 255 x 256.
inline std::uint32_t Bilinear(const std::uint32_t* row0, const std::uint32_t* row1, int x0, int x1, std::uint32_t wx,
                              std::uint32_t wy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row0[x0])), _mm_cvtsi32_si128(static_cast<int>(row0[x1]))),
      zero);
  const __m128i bottom = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row1[x0])), _mm_cvtsi32_si128(static_cast<int>(row1[x1]))),
      zero);
  const auto down = static_cast<short>(wy), up = static_cast<short>(256 - wy);
  const __m128i columns = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(up)), _mm_mullo_epi16(bottom, _mm_set1_epi16(down))), 8);
  const auto right = static_cast<short>(wx), left = static_cast<short>(256 - wx);
  __m128i mixed = _mm_mullo_epi16(columns, _mm_set_epi16(right, right, right, right, left, left, left, left));
  mixed = _mm_srli_epi16(_mm_add_epi16(mixed, _mm_srli_si128(mixed, 8)), 8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
}
#else
// p + (q - p) * weight / 256 per channel, two channels per multiplication.
inline std::uint32_t Lerp(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
  const std::uint32_t keep = 256u - weight;
  const std::uint32_t rb = (((p & kLanes) * keep + (q & kLanes) * weight) >> 8) & kLanes;
  const std::uint32_t ag = (((p >> 8) & kLanes) * keep + ((q >> 8) & kLanes) * weight) & ~kLanes;
  return rb | ag;
}

inline std::uint32_t Bilinear(const std::uint32_t* row0, const std::uint32_t* row1, int x0, int x1, std::uint32_t wx,
                              std::uint32_t wy) {
  const auto column = [&](int x) { return Lerp(row0[x], row1[x], wy); };
  return Lerp(column(x0), column(x1), wx);
}
#endif

// kClamp: some samples fall outside the region and are pulled back to its
// edge; spans known to stay inside skip that.
template <bool kLinear, TintKind kTint, bool kClamp>
void DrawSpanOf(const Span span, const Region region, const Tint tint) {
  std::int64_t x = span.x, y = span.y;
  if constexpr (kLinear) {
    // A half texel back, so texel centres sample exactly.
    x -= 32768;
    y -= 32768;
  }
  for (int i = 0; i < span.count; ++i, x += span.dx, y += span.dy) {
    std::uint32_t texel;
    const std::int64_t ix = x >> 16, iy = y >> 16;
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
      texel = Bilinear(row0, row1, x0, x1, static_cast<std::uint32_t>((x >> 8) & 0xFF),
                       static_cast<std::uint32_t>((y >> 8) & 0xFF));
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

#if COIL_RASTER_SSE2
// Weight vectors by weight: every lane w, and [256 - w] x 4 then [w] x 4.
struct WeightTables {
  __m128i broadcast[257];
  __m128i across[256];

  WeightTables() {
    for (int w = 0; w <= 256; ++w) broadcast[static_cast<std::size_t>(w)] = _mm_set1_epi16(static_cast<short>(w));
    for (int w = 0; w < 256; ++w) {
      const auto right = static_cast<short>(w), left = static_cast<short>(256 - w);
      across[static_cast<std::size_t>(w)] = _mm_set_epi16(right, right, right, right, left, left, left, left);
    }
  }
};
const WeightTables kWeights;

// Two pixels' bilinear samples, each in four 16-bit lanes.
inline __m128i BilinearPair(const Region& region, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                            std::int64_t y1, const __m128i zero) {
  const auto sample = [&](std::int64_t x, std::int64_t y) {
    const std::uint32_t* at =
        region.texels + static_cast<std::ptrdiff_t>(y >> 16) * region.pitch + static_cast<std::ptrdiff_t>(x >> 16);
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + region.pitch)), zero);
    const std::size_t down = static_cast<std::size_t>((y >> 8) & 0xFF);
    const __m128i columns = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, kWeights.broadcast[256 - down]),
                      _mm_mullo_epi16(bottom, kWeights.broadcast[down])),
        8);
    return _mm_mullo_epi16(columns, kWeights.across[static_cast<std::size_t>((x >> 8) & 0xFF)]);
  };
  const __m128i first = sample(x0, y0), second = sample(x1, y1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second)), 8);
}

// Bilinear samples whose four texels all lie inside the region, two pixels at
// a time with the tint and the blend done in 16-bit lanes.
// Tints two pixels held in 16-bit lanes and blends them over (or, opaque,
// stores them in) the two target pixels at out.
template <TintKind kTint>
struct PairWriter {
  explicit PairWriter(const Tint& tint)
      : factors(_mm_set_epi16(static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g),
                              static_cast<short>(tint.b), static_cast<short>(tint.a), static_cast<short>(tint.r),
                              static_cast<short>(tint.g), static_cast<short>(tint.b))) {}

  void operator()(std::uint32_t* target, __m128i pair) const {
    if constexpr (kTint == TintKind::Uniform || kTint == TintKind::General) {
      pair = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair, factors), half), 8);
    }
    auto* out = reinterpret_cast<__m128i*>(target);
    if constexpr (kTint == TintKind::Opaque) {
      _mm_storel_epi64(out, _mm_packus_epi16(pair, pair));
    } else {
      // Premultiplied over: d * (255 - a) / 255 + s, rounded.
      const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pair, 0xFF), 0xFF);
      __m128i kept = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(out), zero), _mm_sub_epi16(full, alpha));
      kept = _mm_add_epi16(kept, half);
      kept = _mm_srli_epi16(_mm_add_epi16(kept, _mm_srli_epi16(kept, 8)), 8);
      _mm_storel_epi64(out, _mm_packus_epi16(_mm_add_epi16(kept, pair), zero));
    }
  }

  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
  const __m128i factors;
};

template <TintKind kTint>
void DrawInsideLinear(const Span span, const Region region, const Tint tint) {
  const PairWriter<kTint> write(tint);
  std::int64_t x = span.x - 32768, y = span.y - 32768;
  int i = 0;
  for (; i + 2 <= span.count; i += 2, x += 2 * span.dx, y += 2 * span.dy) {
    write(span.out + i, BilinearPair(region, x, y, x + span.dx, y + span.dy, write.zero));
  }
  if (i < span.count) {
    Span rest = span;
    rest.out = span.out + i;
    rest.count = span.count - i;
    rest.x = x + 32768;
    rest.y = y + 32768;
    DrawSpanOf<true, kTint, false>(rest, region, tint);
  }
}
#else
template <TintKind kTint>
void DrawInsideLinear(const Span span, const Region region, const Tint tint) {
  DrawSpanOf<true, kTint, false>(span, region, tint);
}
#endif

// Whether every sample of the span (and, bilinear, its right and upper
// neighbour) lies inside the region: positions step linearly, so the first
// and the last pixel tell.
bool StaysInside(const Span& span, const Region& region, bool linear) {
  const std::int64_t back = linear ? 32768 : 0, reach = linear ? 1 : 0;
  const std::int64_t steps = span.count - 1;
  const std::int64_t xa = (span.x - back) >> 16, xb = (span.x - back + span.dx * steps) >> 16;
  const std::int64_t ya = (span.y - back) >> 16, yb = (span.y - back + span.dy * steps) >> 16;
  return std::min(xa, xb) >= region.x0 && std::max(xa, xb) + reach <= region.x1 && std::min(ya, yb) >= region.y0 &&
         std::max(ya, yb) + reach <= region.y1;
}

}  // namespace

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
    std::int64_t step = startX - (first << 16);
    for (int i = 0; i < pixels; ++i, step += stepX) {
      at[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(step >> 16);
      const auto right = static_cast<short>((step >> 8) & 0xFF), left = static_cast<short>(256 - right);
      weights[static_cast<std::size_t>(i)] = {left, left, left, left, right, right, right, right};
    }
  }
};

namespace {

// A bilinear span along a texel row (no rotation, the common case of floors,
// backgrounds and UI): the two texel rows are blended once per column into
// scratch, and each pixel then blends two neighbours of that. False, drawing
// nothing, when the columns do not fit the scratch row.
template <TintKind kTint>
bool DrawLevelSpan(const Span span, const Region region, const Tint tint, LevelColumns& columns) {
#if COIL_RASTER_SSE2
  const std::int64_t x = span.x - 32768, y = span.y - 32768;
  const std::int64_t last = x + span.dx * (span.count - 1);
  const std::int64_t first = std::min(x, last) >> 16, end = (std::max(x, last) >> 16) + 2;
  if (end - first > region.scratchSize) return false;
  const std::uint32_t wy = static_cast<std::uint32_t>((y >> 8) & 0xFF);
  const std::uint32_t* row0 =
      region.texels + static_cast<std::ptrdiff_t>(Clamp(y >> 16, region.y0, region.y1)) * region.pitch;
  const std::uint32_t* row1 =
      region.texels + static_cast<std::ptrdiff_t>(Clamp((y >> 16) + 1, region.y0, region.y1)) * region.pitch;
  std::uint32_t* column = region.scratch;
  const __m128i zero = _mm_setzero_si128();
  const __m128i down = _mm_set1_epi16(static_cast<short>(wy)), up = _mm_set1_epi16(static_cast<short>(256 - wy));
  const auto blend = [&](__m128i top, __m128i bottom) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
  };
  std::int64_t c = first;
  // Columns outside the region repeat its edge; those inside go four at a time.
  for (; c < end && c < region.x0; ++c) {
    const int at = Clamp(c, region.x0, region.x1);
    const __m128i mixed = blend(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row0[at])), zero),
                                _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row1[at])), zero));
    column[c - first] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
  }
  for (; c + 4 <= end && c + 3 <= region.x1; c += 4) {
    const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + c));
    const __m128i bottom = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + c));
    const __m128i low = blend(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
    const __m128i high = blend(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(column + (c - first)), _mm_packus_epi16(low, high));
  }
  for (; c < end; ++c) {
    const int at = Clamp(c, region.x0, region.x1);
    const __m128i mixed = blend(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row0[at])), zero),
                                _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row1[at])), zero));
    column[c - first] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
  }
  columns.Prepare(x, span.dx, span.count, first);
  const std::int32_t* at = columns.at.data();
  const auto* weights = columns.weights.data();
  const auto blended = [&](int i) {
    const __m128i pair = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(column + at[i])), zero);
    return _mm_mullo_epi16(pair, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[i].data())));
  };
  const PairWriter<kTint> write(tint);
  int i = 0;
  for (; i + 2 <= span.count; i += 2) {
    const __m128i first = blended(i), second = blended(i + 1);
    write(span.out + i,
          _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second)), 8));
  }
  if (i < span.count) {
    __m128i mixed = blended(i);
    mixed = _mm_srli_epi16(_mm_add_epi16(mixed, _mm_srli_si128(mixed, 8)), 8);
    Put<kTint>(span.out + i, static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed))), tint);
  }
  return true;
#else
  // Drawn by the general span code instead.
  static_cast<void>(span);
  static_cast<void>(region);
  static_cast<void>(tint);
  static_cast<void>(columns);
  return false;
#endif
}

// Spans, regions and tints are taken by value in the span functions: target
// pixels are unsigned ints, which may alias the int fields of anything
// reached by reference, and that would reload every field for every pixel.
template <bool kLinear, TintKind kTint, bool kClamp>
void DrawSpan(const Span& span, const Region& region, const Tint& tint) {
  if constexpr (kLinear && !kClamp) {
    DrawInsideLinear<kTint>(span, region, tint);
  } else {
    DrawSpanOf<kLinear, kTint, kClamp>(span, region, tint);
  }
}

template <TintKind kTint>
bool DrawLevel(const Span& span, const Region& region, const Tint& tint, LevelColumns& columns) {
  return DrawLevelSpan<kTint>(span, region, tint, columns);
}

using SpanFunction = void (*)(const Span&, const Region&, const Tint&);

// How a quad's spans are drawn: where samples may fall outside the region,
// where they cannot, and along texel rows (bilinear only).
struct SpanFunctions {
  SpanFunction clamped;
  SpanFunction inside;
  bool (*level)(const Span&, const Region&, const Tint&, LevelColumns&);
};

template <bool kLinear, TintKind kTint>
SpanFunctions SpansOf() {
  SpanFunctions functions{&DrawSpan<kLinear, kTint, true>, &DrawSpan<kLinear, kTint, false>, nullptr};
  if constexpr (kLinear) functions.level = &DrawLevel<kTint>;
  return functions;
}

template <bool kLinear>
SpanFunctions PickSpans(TintKind tint) {
  switch (tint) {
    case TintKind::Opaque: return SpansOf<kLinear, TintKind::Opaque>();
    case TintKind::None: return SpansOf<kLinear, TintKind::None>();
    case TintKind::Uniform: return SpansOf<kLinear, TintKind::Uniform>();
    case TintKind::General: break;
  }
  return SpansOf<kLinear, TintKind::General>();
}

// One texel per pixel along both axes (a copy, possibly mirrored).
bool IsPixelExact(double dxdx, double dydx, double dxdy, double dydy) {
  constexpr double kTolerance = 1e-3;
  return std::fabs(std::fabs(dxdx) - 1.0) < kTolerance && std::fabs(std::fabs(dydy) - 1.0) < kTolerance &&
         std::fabs(dydx) < kTolerance && std::fabs(dxdy) < kTolerance;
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
  opaque = true;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint32_t* out = texels.data() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x, in += 4) {
      out[x] = Premultiply(in[0], in[1], in[2], in[3]);
      opaque = opaque && in[3] == 255;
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
    : m_target(target), m_levelColumns(std::make_unique<LevelColumns>()) {}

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
      for (int x = x0; x < x1; ++x) out[x] = Over(fill, out[x]);
    }
  }
  m_pixels += static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
}

void SoftwareRaster::DrawQuad(const RasterTexture& texture, const std::array<SDL_FPoint, 4>& corners,
                              const std::array<SDL_FPoint, 4>& uv, SDL_Color color, const SDL_Rect& clip) {
  if (texture.width <= 0 || texture.height <= 0 || color.a == 0) return;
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
  Region region;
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

  const Tint tint = Tint::Of(color);
  const TintKind tintKind = tint.IsWhite()     ? (texture.opaque ? TintKind::Opaque : TintKind::None)
                            : tint.IsUniform() ? TintKind::Uniform
                                               : TintKind::General;
  const bool linear = texture.linear && !IsPixelExact(xdx, ydx, xdy, ydy);
  const SpanFunctions spans = linear ? PickSpans<true>(tintKind) : PickSpans<false>(tintKind);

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
  // take the column pass.
  const bool level = linear && stepY == 0 && stepX < (4 << 16) && stepX > -(4 << 16);
  ++m_quads;
  for (int row = rowBegin; row < rowEnd; ++row) {
    const double centreY = row + 0.5, py = centreY - oy;
    double left = std::numeric_limits<double>::infinity(), right = -left;
    for (const Edge& edge : edges) {
      if (!(centreY >= edge.lowY && centreY < edge.highY)) continue;
      const double crossing = edge.lowX + (centreY - edge.lowY) * edge.slope;
      left = std::min(left, crossing);
      right = std::max(right, crossing);
    }
    if (!(left < right)) continue;
    const double low = left - ox, high = right - ox;
    // Pixel centres in [left, right), as pixel columns.
    const double first = std::ceil(left - 0.5), end = std::ceil(right - 0.5);
    const int begin = static_cast<int>(std::max<double>(clipX0, first));
    const int stop = static_cast<int>(std::min<double>(clipX1, end));
    if (begin >= stop) continue;

    const double px = begin + 0.5 - ox;
    const double rowX = u0 + xdy * py, rowY = v0 + ydy * py;
    Span span;
    span.out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(row) * m_target->pitch) + begin;
    span.count = stop - begin;
    span.x = Fixed(std::clamp(rowX + xdx * px, -w - 2.0, 2.0 * w + 2.0));
    span.y = Fixed(std::clamp(rowY + ydx * px, -h - 2.0, 2.0 * h + 2.0));
    span.dx = stepX;
    span.dy = stepY;
    m_pixels += static_cast<std::uint64_t>(span.count);
    if (level && spans.level(span, region, tint, *m_levelColumns)) continue;
    // The columns whose samples stay inside the region go without clamping;
    // the few at the quad's edges are clamped.
    double insideLow = low, insideHigh = high;
    narrow(rowX, inverseX, region.x0 + sampleLow, region.x1 + sampleHigh, insideLow, insideHigh);
    narrow(rowY, inverseY, region.y0 + sampleLow, region.y1 + sampleHigh, insideLow, insideHigh);
    int insideBegin = stop, insideEnd = stop;
    if (insideLow < insideHigh) {
      insideBegin = std::clamp(static_cast<int>(std::ceil(insideLow + ox - 0.5)), begin, stop);
      insideEnd = std::clamp(static_cast<int>(std::ceil(insideHigh + ox - 0.5)), insideBegin, stop);
    }
    const auto piece = [&](int from, int to, bool free) {
      if (from >= to) return;
      Span part = span;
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
