#include "render/CoverHull.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/SoftwareRaster.h"

namespace coil::detail {
namespace {

// How far beyond a texel's own square a sample may reach it: half a texel
// for the bilinear neighbours (the clamp at a part's edge reaches no
// further, as pixel centres lie within half a texel of the part), and as much
// again to spare for rounding and the fixed-point stepping.
constexpr double kReach = 1.0;

const std::vector<std::array<int, 2>>& CoverRowsOf(const RasterTexture& texture) {
  auto& rows = texture.coverRows;
  if (static_cast<int>(rows.size()) == texture.height) return rows;
  rows.assign(static_cast<std::size_t>(texture.height), {0, 0});
  for (int y = 0; y < texture.height; ++y) {
    const std::uint32_t* row = texture.texels.data() + static_cast<std::ptrdiff_t>(y) * texture.width;
    int first = 0, end = texture.width;
    while (first < end && row[first] == 0u) ++first;
    while (end > first && row[end - 1] == 0u) --end;
    rows[static_cast<std::size_t>(y)] = {first, end};
  }
  return rows;
}

}  // namespace

void CoverHull::Prepare(const RasterTexture& texture, int x0, int x1, int y0, int y1,
                        const std::array<double, 6>& mapping) {
  m_trims = false;
  if (texture.opaque || static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) !=
                            texture.texels.size()) {
    return;
  }
  const std::vector<std::array<int, 2>>& rows = CoverRowsOf(texture);
  constexpr int kNone = std::numeric_limits<int>::max();
  int minX = kNone, maxX = -kNone, minY = kNone, maxY = -kNone;
  int minSum = kNone, maxSum = -kNone, minDifference = kNone, maxDifference = -kNone;
  for (int y = y0; y <= y1; ++y) {
    const int first = std::max(rows[static_cast<std::size_t>(y)][0], x0);
    const int last = std::min(rows[static_cast<std::size_t>(y)][1] - 1, x1);
    if (first > last) continue;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    minY = std::min(minY, y);
    maxY = y;
    minSum = std::min(minSum, first + y);
    maxSum = std::max(maxSum, last + y);
    minDifference = std::min(minDifference, first - y);
    maxDifference = std::max(maxDifference, last - y);
  }
  m_trims = true;
  m_x = m_y = {0.0, 0.0};
  m_rowsFrom = -std::numeric_limits<double>::infinity();
  m_rowsTo = std::numeric_limits<double>::infinity();
  if (minX == kNone) {
    // Nothing shows.
    m_rowsFrom = m_rowsTo = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  // Worth it only where something at the edges is transparent.
  m_trims = minX > x0 || maxX < x1 || minY > y0 || maxY < y1 || minSum > x0 + y0 || maxSum < x1 + y1 ||
            minDifference > x0 - y1 || maxDifference < x1 - y0;

  const auto [u0, v0, xdx, ydx, xdy, ydy] = mapping;
  // Texel (i, j) covers positions [i, i + 1) x [j, j + 1).
  struct Bound {
    double ax, ay, from, to;
  };
  const std::array<Bound, kSlabs> bounds{
      Bound{1, 0, minX - kReach, maxX + 1 + kReach}, Bound{0, 1, minY - kReach, maxY + 1 + kReach},
      Bound{1, 1, minSum - 2 * kReach, maxSum + 2 + 2 * kReach},
      Bound{1, -1, minDifference - 1 - 2 * kReach, maxDifference + 1 + 2 * kReach}};
  m_x = {bounds[0].from, bounds[0].to};
  m_y = {bounds[1].from, bounds[1].to};
  constexpr double kFar = 1e300;
  for (std::size_t i = 0; i < kSlabs; ++i) {
    const Bound& bound = bounds[i];
    // The bounded value at offset (px, py) is start + along * px + across * py.
    const double start = bound.ax * u0 + bound.ay * v0;
    const double along = bound.ax * xdx + bound.ay * ydx, across = bound.ax * xdy + bound.ay * ydy;
    if (std::fabs(along) < 1e-12) {
      m_near[i] = -kFar;
      m_far[i] = kFar;
      m_shift[i] = 0.0;
      if (std::fabs(across) < 1e-12) {
        if (!(start >= bound.from && start <= bound.to)) m_rowsFrom = m_rowsTo = std::numeric_limits<double>::quiet_NaN();
        continue;
      }
      const double a = (bound.from - start) / across, b = (bound.to - start) / across;
      m_rowsFrom = std::max(m_rowsFrom, std::min(a, b));
      m_rowsTo = std::min(m_rowsTo, std::max(a, b));
      continue;
    }
    const double inverse = 1.0 / along;
    const double a = (bound.from - start) * inverse, b = (bound.to - start) * inverse;
    m_near[i] = std::min(a, b);
    m_far[i] = std::max(a, b);
    m_shift[i] = across * inverse;
  }
}

}  // namespace coil::detail
