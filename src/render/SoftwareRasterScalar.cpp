// The rasteriser's span kernels in plain integer code, for processors without
// SSE2 (or with COIL_RASTER_SCALAR defined). They draw the same pixels as the
// SSE2 kernels of SoftwareRasterSse2.cpp, one at a time.
#include "render/SoftwareRasterSpans.h"

#ifndef COIL_RASTER_SSE2

namespace coil::detail {
namespace {

// p + (q - p) * weight / 256 per channel, two channels per multiplication.
inline std::uint32_t Lerp(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
  const std::uint32_t keep = kWeightOne - weight;
  const std::uint32_t rb = (((p & kLanes) * keep + (q & kLanes) * weight) >> 8) & kLanes;
  const std::uint32_t ag = (((p >> 8) & kLanes) * keep + ((q >> 8) & kLanes) * weight) & ~kLanes;
  return rb | ag;
}

// Spans along texel rows have no pass of their own here: they go the
// general way, one pixel at a time.
struct ScalarKernels {
  static std::uint32_t Bilinear(const std::uint32_t* row0, const std::uint32_t* row1, int x0, int x1, std::uint32_t wx,
                                std::uint32_t wy) {
    const auto column = [&](int x) { return Lerp(row0[x], row1[x], wy); };
    return Lerp(column(x0), column(x1), wx);
  }

  template <TintKind kTint>
  static void DrawInsideLinear(const Span span, const Region region, const Tint tint) {
    DrawSpanOf<ScalarKernels, true, kTint, false>(span, region, tint);
  }

  static constexpr bool kLevelSpans = false;
};

}  // namespace

constinit const SpanTable kSpanTable = SpanTableOf<ScalarKernels>();

const SpanTable* WideSpanTable() { return nullptr; }

}  // namespace coil::detail

#endif
