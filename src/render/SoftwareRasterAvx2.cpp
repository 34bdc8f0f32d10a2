// The rasteriser's widest kernels, for processors with AVX2: turned bilinear
// spans eight pixels at a time, with positions, texel addresses and weights
// worked out in vector lanes (texels are loaded pair by pair, which measured
// faster than gather instructions), and the pixels of spans along texel rows
// four at a time. It does the arithmetic of the SSE2
// kernels (SoftwareRasterSse2.cpp) lane for lane, so it draws the same
// pixels; the rest of the span table is theirs. The functions that use AVX2
// carry it as their target, so the file builds with the project's flags and
// runs only where the processor is checked to have it.
#include "render/SoftwareRasterSpans.h"

#ifdef COIL_RASTER_SSE2

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define COIL_RASTER_AVX2 1
#include <immintrin.h>
#endif

namespace coil::detail {

#ifdef COIL_RASTER_AVX2
namespace {

#define COIL_AVX2 __attribute__((target("avx2")))

// Positions, texel indices and steps go in 32-bit lanes: textures up to this
// side and steps up to this many texels per pixel keep them in range.
constexpr int kWideMaxSide = 8192;
constexpr std::int64_t kWideMaxStep = std::int64_t{1024} << kFixedShift;
constexpr int kWidePixels = 8;

// pshufb controls that spread a 16-bit lane of element k of each 128-bit half
// over a pixel's eight lanes: its low half (weights of the first row and
// column) or, across, the low half four times then the high half four times.
COIL_AVX2 inline __m256i Spread(int k, bool across) {
  const auto low = static_cast<char>(4 * k), high = static_cast<char>(4 * k + 2);
  const char a0 = low, a1 = static_cast<char>(low + 1);
  const char b0 = across ? high : low, b1 = static_cast<char>(b0 + 1);
  return _mm256_setr_epi8(a0, a1, a0, a1, a0, a1, a0, a1, b0, b1, b0, b1, b0, b1, b0, b1, a0, a1, a0, a1, a0, a1, a0,
                          a1, b0, b1, b0, b1, b0, b1, b0, b1);
}

// The texel pairs at two indices of a row, side by side.
COIL_AVX2 inline __m128i TexelPairs(const std::uint32_t* row, std::int32_t first, std::int32_t second) {
  const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first));
  return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(row + second)));
}

// Pixel k and k + 4 of the eight: top and bottom texel pairs in 16-bit lanes,
// blended down the rows, then weighted across (still to be summed in halves).
COIL_AVX2 inline __m256i Columns(__m128i top, __m128i bottom, __m256i down, __m256i across) {
  const __m256i upper = _mm256_cvtepu8_epi16(top), lower = _mm256_cvtepu8_epi16(bottom);
  const __m256i up = _mm256_sub_epi16(_mm256_set1_epi16(kWeightOne), down);
  const __m256i columns =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(upper, up), _mm256_mullo_epi16(lower, down)), 8);
  return _mm256_mullo_epi16(columns, across);
}

// Tints four pixels held in 16-bit lanes and blends them over (or, opaque,
// gives them for) the four target pixels in dst's lanes.
template <TintKind kTint>
COIL_AVX2 inline __m256i Finish(__m256i pixels, __m256i dst, __m256i factors) {
  const __m256i half = _mm256_set1_epi16(128);
  if constexpr (kTint == TintKind::Uniform || kTint == TintKind::General) {
    pixels = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(pixels, factors), half), 8);
  }
  if constexpr (kTint == TintKind::Opaque) {
    return pixels;
  } else {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, 0xFF), 0xFF);
    __m256i kept = _mm256_mullo_epi16(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha));
    kept = _mm256_add_epi16(kept, half);
    kept = _mm256_srli_epi16(_mm256_add_epi16(kept, _mm256_srli_epi16(kept, 8)), 8);
    return _mm256_add_epi16(kept, pixels);
  }
}

// The positions of eight pixels from a span's first, half a texel back.
COIL_AVX2 inline __m256i Positions(std::int64_t at, std::int64_t step) {
  return _mm256_add_epi32(
      _mm256_set1_epi32(static_cast<int>(at - kHalfTexel)),
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(static_cast<int>(step))));
}

// Draws the span's pixels eight at a time. The last few go as eight too: the
// lanes past the span's end repeat its last pixel's position, so they read
// texels the span reads anyway, and only the span's own pixels are loaded and
// stored (masked). The upper halves of the vector registers are cleared on
// the way out, or SSE2 code that follows would run at a fraction of its speed.
template <TintKind kTint>
COIL_AVX2 void DrawInsideLinearWide(const Span span, const Region region, const Tint tint) {
  __m256i x = Positions(span.x, span.dx), y = Positions(span.y, span.dy);
  const __m256i stepX = _mm256_set1_epi32(static_cast<int>(span.dx * kWidePixels));
  const __m256i stepY = _mm256_set1_epi32(static_cast<int>(span.dy * kWidePixels));
  const __m256i pitch = _mm256_set1_epi32(region.pitch), bytes = _mm256_set1_epi32(0xFF);
  const __m256i one = _mm256_set1_epi32(kWeightOne);
  // Pixels k and k + 4 share a register, so that their halves and the
  // target's unpacked halves line up.
  const __m256i spreadDown0 = Spread(0, false), spreadDown1 = Spread(1, false), spreadDown2 = Spread(2, false),
                spreadDown3 = Spread(3, false);
  const __m256i spreadAcross0 = Spread(0, true), spreadAcross1 = Spread(1, true), spreadAcross2 = Spread(2, true),
                spreadAcross3 = Spread(3, true);
  const __m256i factors = _mm256_setr_epi16(
      static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r), static_cast<short>(tint.a),
      static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r), static_cast<short>(tint.a),
      static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r), static_cast<short>(tint.a),
      static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r), static_cast<short>(tint.a));
  const std::uint32_t* top = region.texels;
  const std::uint32_t* bottom = region.texels + region.pitch;
  const __m256i zero = _mm256_setzero_si256();

  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i pixelX = _mm256_set1_epi32(static_cast<int>(span.dx)), pixelY = _mm256_set1_epi32(static_cast<int>(span.dy));
  for (int i = 0; i < span.count; i += kWidePixels) {
    const int left = span.count - i;
    __m256i sx = x, sy = y, mask = _mm256_set1_epi32(-1);
    if (left < kWidePixels) {
      // Lanes from left on step back to the last pixel's position.
      const __m256i beyond = _mm256_sub_epi32(lanes, _mm256_min_epi32(lanes, _mm256_set1_epi32(left - 1)));
      sx = _mm256_sub_epi32(x, _mm256_mullo_epi32(beyond, pixelX));
      sy = _mm256_sub_epi32(y, _mm256_mullo_epi32(beyond, pixelY));
      mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lanes);
    }
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(sy, kFixedShift), pitch),
                                           _mm256_srai_epi32(sx, kFixedShift));
    const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(sx, 8), bytes);
    const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(sy, 8), bytes);
    // [256 - wx, wx] and [wy, wy] per pixel in 16-bit halves.
    const __m256i across = _mm256_or_si256(_mm256_sub_epi32(one, wx), _mm256_slli_epi32(wx, 16));
    const __m256i down = wy;
    alignas(32) std::int32_t at[kWidePixels];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
    const __m256i mixed0 = Columns(TexelPairs(top, at[0], at[4]), TexelPairs(bottom, at[0], at[4]),
                                   _mm256_shuffle_epi8(down, spreadDown0), _mm256_shuffle_epi8(across, spreadAcross0));
    const __m256i mixed1 = Columns(TexelPairs(top, at[1], at[5]), TexelPairs(bottom, at[1], at[5]),
                                   _mm256_shuffle_epi8(down, spreadDown1), _mm256_shuffle_epi8(across, spreadAcross1));
    const __m256i mixed2 = Columns(TexelPairs(top, at[2], at[6]), TexelPairs(bottom, at[2], at[6]),
                                   _mm256_shuffle_epi8(down, spreadDown2), _mm256_shuffle_epi8(across, spreadAcross2));
    const __m256i mixed3 = Columns(TexelPairs(top, at[3], at[7]), TexelPairs(bottom, at[3], at[7]),
                                   _mm256_shuffle_epi8(down, spreadDown3), _mm256_shuffle_epi8(across, spreadAcross3));
    // Pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, as the target unpacks.
    const __m256i low = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_unpacklo_epi64(mixed0, mixed1), _mm256_unpackhi_epi64(mixed0, mixed1)), 8);
    const __m256i high = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_unpacklo_epi64(mixed2, mixed3), _mm256_unpackhi_epi64(mixed2, mixed3)), 8);
    std::uint32_t* pixels = span.out + i;
    auto* out = reinterpret_cast<__m256i*>(pixels);
    auto* masked = reinterpret_cast<int*>(pixels);
    const bool whole = left >= kWidePixels;
    const __m256i target = kTint == TintKind::Opaque ? zero
                           : whole                   ? _mm256_loadu_si256(out)
                                                     : _mm256_maskload_epi32(masked, mask);
    const __m256i result =
        _mm256_packus_epi16(Finish<kTint>(low, _mm256_unpacklo_epi8(target, zero), factors),
                            Finish<kTint>(high, _mm256_unpackhi_epi8(target, zero), factors));
    if (whole) {
      _mm256_storeu_si256(out, result);
    } else {
      _mm256_maskstore_epi32(masked, mask, result);
    }
    x = _mm256_add_epi32(x, stepX);
    y = _mm256_add_epi32(y, stepY);
  }
  _mm256_zeroupper();
}

// Pixels from..to - 1 of a span along texel rows, four at a time, from the
// columns BlendLevelColumns blended; returns the first pixel not drawn.
template <TintKind kTint>
COIL_AVX2 int DrawLevelPixelsWide(const Span span, const Tint tint, const std::uint32_t* column,
                                  const std::int32_t* at, const std::array<std::int16_t, 8>* weights, int from,
                                  int to) {
  const __m256i factors = _mm256_setr_epi16(
      static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r), static_cast<short>(tint.a),
      static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r), static_cast<short>(tint.a),
      static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r), static_cast<short>(tint.a),
      static_cast<short>(tint.b), static_cast<short>(tint.g), static_cast<short>(tint.r), static_cast<short>(tint.a));
  int i = from;
  for (; i + 4 <= to; i += 4) {
    // Pixels i, i + 1 and i + 2, i + 3, each with its two columns weighted.
    const __m256i first = _mm256_mullo_epi16(
        _mm256_cvtepu8_epi16(TexelPairs(column, at[i], at[i + 1])),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights[i].data())));
    const __m256i second = _mm256_mullo_epi16(
        _mm256_cvtepu8_epi16(TexelPairs(column, at[i + 2], at[i + 3])),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights[i + 2].data())));
    // Pixels i, i + 2 | i + 1, i + 3.
    const __m256i pixels = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_unpacklo_epi64(first, second), _mm256_unpackhi_epi64(first, second)), 8);
    auto* out = reinterpret_cast<__m128i*>(span.out + i);
    const __m256i target = kTint == TintKind::Opaque
                               ? _mm256_setzero_si256()
                               : _mm256_cvtepu8_epi16(_mm_shuffle_epi32(_mm_loadu_si128(out), _MM_SHUFFLE(3, 1, 2, 0)));
    const __m256i packed = _mm256_packus_epi16(Finish<kTint>(pixels, target, factors), _mm256_setzero_si256());
    _mm_storeu_si128(out, _mm_unpacklo_epi32(_mm256_castsi256_si128(packed), _mm256_extracti128_si256(packed, 1)));
  }
  _mm256_zeroupper();
  return i;
}

template <TintKind kTint>
bool DrawLevelWide(const Span& span, const Region& region, const Tint& tint, LevelColumns& columns, int from, int to) {
  if (!BlendLevelColumns(span, region, columns, from, to)) return false;
  const int drawn =
      DrawLevelPixelsWide<kTint>(span, tint, region.scratch, columns.at.data(), columns.weights.data(), from, to);
  // The last few through the SSE2 kernels, which blend their columns again.
  return drawn == to || kSpanTable[1][static_cast<std::size_t>(kTint)].level(span, region, tint, columns, drawn, to);
}

template <TintKind kTint>
void DrawInsideWide(const Span& span, const Region& region, const Tint& tint) {
  const bool fits = region.pitch <= kWideMaxSide && region.y1 < kWideMaxSide && span.dx < kWideMaxStep &&
                    span.dx > -kWideMaxStep && span.dy < kWideMaxStep && span.dy > -kWideMaxStep;
  if (fits) {
    DrawInsideLinearWide<kTint>(span, region, tint);
  } else {
    kSpanTable[1][static_cast<std::size_t>(kTint)].inside(span, region, tint);
  }
}

SpanTable WideTable() {
  SpanTable table = kSpanTable;
  table[1][static_cast<std::size_t>(TintKind::Opaque)].inside = &DrawInsideWide<TintKind::Opaque>;
  table[1][static_cast<std::size_t>(TintKind::None)].inside = &DrawInsideWide<TintKind::None>;
  table[1][static_cast<std::size_t>(TintKind::Uniform)].inside = &DrawInsideWide<TintKind::Uniform>;
  table[1][static_cast<std::size_t>(TintKind::General)].inside = &DrawInsideWide<TintKind::General>;
  table[1][static_cast<std::size_t>(TintKind::Opaque)].level = &DrawLevelWide<TintKind::Opaque>;
  table[1][static_cast<std::size_t>(TintKind::None)].level = &DrawLevelWide<TintKind::None>;
  table[1][static_cast<std::size_t>(TintKind::Uniform)].level = &DrawLevelWide<TintKind::Uniform>;
  table[1][static_cast<std::size_t>(TintKind::General)].level = &DrawLevelWide<TintKind::General>;
  return table;
}

#undef COIL_AVX2

}  // namespace

const SpanTable* WideSpanTable() {
  static const bool supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  static const SpanTable table = WideTable();
  return supported ? &table : nullptr;
}

#else

const SpanTable* WideSpanTable() { return nullptr; }

#endif

}  // namespace coil::detail

#endif
