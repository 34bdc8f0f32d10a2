// The rasteriser's span kernels in SSE2: texels unpacked to 16-bit lanes,
// two pixels at a time. SoftwareRasterScalar.cpp holds the plain integer
// kernels that draw the same pixels.
#include "render/SoftwareRasterSpans.h"

#ifdef COIL_RASTER_SSE2

#include <emmintrin.h>

namespace coil::detail {
namespace {

struct Sse2Kernels {
  static std::uint32_t Bilinear(const std::uint32_t* row0, const std::uint32_t* row1, int x0, int x1, std::uint32_t wx,
                                std::uint32_t wy);
  template <TintKind kTint>
  static void DrawInsideLinear(Span span, Region region, Tint tint);
  static constexpr bool kLevelSpans = true;
  template <TintKind kTint>
  static bool DrawLevelSpan(Span span, Region region, Tint tint, LevelColumns& columns, int from, int to);
};

// The sixteen bits of each lane hold channel x weight sums up to 255 x 256.
inline std::uint32_t Sse2Kernels::Bilinear(const std::uint32_t* row0, const std::uint32_t* row1, int x0, int x1,
                                           std::uint32_t wx, std::uint32_t wy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row0[x0])), _mm_cvtsi32_si128(static_cast<int>(row0[x1]))),
      zero);
  const __m128i bottom = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row1[x0])), _mm_cvtsi32_si128(static_cast<int>(row1[x1]))),
      zero);
  const auto down = static_cast<short>(wy), up = static_cast<short>(kWeightOne - wy);
  const __m128i columns = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(up)), _mm_mullo_epi16(bottom, _mm_set1_epi16(down))), 8);
  const auto right = static_cast<short>(wx), left = static_cast<short>(kWeightOne - wx);
  __m128i mixed = _mm_mullo_epi16(columns, _mm_set_epi16(right, right, right, right, left, left, left, left));
  mixed = _mm_srli_epi16(_mm_add_epi16(mixed, _mm_srli_si128(mixed, 8)), 8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
}

// Weight vectors by weight: every lane w, and [256 - w] x 4 then [w] x 4.
struct WeightTables {
  __m128i broadcast[kWeightOne + 1];
  __m128i across[kWeightOne];

  WeightTables() {
    for (int w = 0; w <= kWeightOne; ++w) broadcast[static_cast<std::size_t>(w)] = _mm_set1_epi16(static_cast<short>(w));
    for (int w = 0; w < kWeightOne; ++w) {
      const auto right = static_cast<short>(w), left = static_cast<short>(kWeightOne - w);
      across[static_cast<std::size_t>(w)] = _mm_set_epi16(right, right, right, right, left, left, left, left);
    }
  }
};
const WeightTables kWeights;

// Two pixels' bilinear samples, each in four 16-bit lanes.
inline __m128i BilinearPair(const Region& region, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                            std::int64_t y1, const __m128i zero) {
  const auto sample = [&](std::int64_t x, std::int64_t y) {
    const std::uint32_t* at = region.texels + static_cast<std::ptrdiff_t>(y >> kFixedShift) * region.pitch +
                              static_cast<std::ptrdiff_t>(x >> kFixedShift);
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + region.pitch)), zero);
    const std::size_t down = WeightOf(y);
    const __m128i columns = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, kWeights.broadcast[kWeightOne - down]),
                      _mm_mullo_epi16(bottom, kWeights.broadcast[down])),
        8);
    return _mm_mullo_epi16(columns, kWeights.across[WeightOf(x)]);
  };
  const __m128i first = sample(x0, y0), second = sample(x1, y1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second)), 8);
}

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

// Bilinear spans whose four texels per sample all lie inside the region,
// turned ones above all (spans along texel rows mostly take the row pass):
// two pixels at a time, with the tint and the blend done in 16-bit lanes.
template <TintKind kTint>
void Sse2Kernels::DrawInsideLinear(const Span span, const Region region, const Tint tint) {
  const PairWriter<kTint> write(tint);
  std::int64_t x = span.x - kHalfTexel, y = span.y - kHalfTexel;
  int i = 0;
  for (; i + 2 <= span.count; i += 2, x += 2 * span.dx, y += 2 * span.dy) {
    write(span.out + i, BilinearPair(region, x, y, x + span.dx, y + span.dy, write.zero));
  }
  if (i < span.count) {
    Span rest = span;
    rest.out = span.out + i;
    rest.count = span.count - i;
    rest.x = x + kHalfTexel;
    rest.y = y + kHalfTexel;
    DrawSpanOf<Sse2Kernels, true, kTint, false>(rest, region, tint);
  }
}

// A bilinear span along a texel row (no rotation, the common case of floors,
// backgrounds and UI): BlendLevelColumns blends the two texel rows once per
// column, and each pixel then blends two neighbours of that.
template <TintKind kTint>
bool Sse2Kernels::DrawLevelSpan(const Span span, const Region region, const Tint tint, LevelColumns& columns,
                                const int from, const int to) {
  if (!BlendLevelColumns(span, region, columns, from, to)) return false;
  const std::uint32_t* column = region.scratch;
  const std::int32_t* at = columns.at.data();
  const auto* weights = columns.weights.data();
  const __m128i zero = _mm_setzero_si128();
  const auto blended = [&](int i) {
    const __m128i pair = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(column + at[i])), zero);
    return _mm_mullo_epi16(pair, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[i].data())));
  };
  const PairWriter<kTint> write(tint);
  int i = from;
  for (; i + 2 <= to; i += 2) {
    const __m128i left = blended(i), right = blended(i + 1);
    write(span.out + i,
          _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(left, right), _mm_unpackhi_epi64(left, right)), 8));
  }
  if (i < to) {
    __m128i mixed = blended(i);
    mixed = _mm_srli_epi16(_mm_add_epi16(mixed, _mm_srli_si128(mixed, 8)), 8);
    Put<kTint>(span.out + i, static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed))), tint);
  }
  return true;
}

}  // namespace

// Which column each pixel starts at and its weights are worked out for the
// whole span, so that rows of one quad share them whichever part of the span
// they draw; the columns blended are those the pixels from..to - 1 read.
bool BlendLevelColumns(const Span& span, const Region& region, LevelColumns& columns, int from, int to) {
  const std::int64_t x = span.x - kHalfTexel, y = span.y - kHalfTexel;
  const std::int64_t last = x + span.dx * (span.count - 1);
  const std::int64_t first = std::min(x, last) >> kFixedShift, end = (std::max(x, last) >> kFixedShift) + 2;
  if (end - first > region.scratchSize) return false;
  columns.Prepare(x, span.dx, span.count, first);
  const std::int32_t* at = columns.at.data();
  const std::uint32_t wy = WeightOf(y);
  const std::uint32_t* row0 =
      region.texels + static_cast<std::ptrdiff_t>(Clamp(y >> kFixedShift, region.y0, region.y1)) * region.pitch;
  const std::uint32_t* row1 =
      region.texels + static_cast<std::ptrdiff_t>(Clamp((y >> kFixedShift) + 1, region.y0, region.y1)) * region.pitch;
  std::uint32_t* column = region.scratch;
  const __m128i zero = _mm_setzero_si128();
  const __m128i down = _mm_set1_epi16(static_cast<short>(wy)),
                up = _mm_set1_epi16(static_cast<short>(kWeightOne - wy));
  const auto blend = [&](__m128i top, __m128i bottom) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
  };
  // The columns the pixels drawn read: those inside the region four at a
  // time, those outside repeating its edge.
  const std::int64_t columnsEnd = first + std::max(at[from], at[to - 1]) + 2;
  std::int64_t c = first + std::min(at[from], at[to - 1]);
  for (; c < columnsEnd && c < region.x0; ++c) {
    const int texel = Clamp(c, region.x0, region.x1);
    const __m128i mixed = blend(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row0[texel])), zero),
                                _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row1[texel])), zero));
    column[c - first] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
  }
  for (; c + 4 <= columnsEnd && c + 3 <= region.x1; c += 4) {
    const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + c));
    const __m128i bottom = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + c));
    const __m128i low = blend(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
    const __m128i high = blend(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(column + (c - first)), _mm_packus_epi16(low, high));
  }
  for (; c < columnsEnd; ++c) {
    const int texel = Clamp(c, region.x0, region.x1);
    const __m128i mixed = blend(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row0[texel])), zero),
                                _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row1[texel])), zero));
    column[c - first] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
  }
  return true;
}

constinit const SpanTable kSpanTable = SpanTableOf<Sse2Kernels>();

}  // namespace coil::detail

#endif
