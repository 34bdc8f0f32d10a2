#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Vector2.h"

// Cell arithmetic shared by the snake grid and the food grid: cells of
// cellWidth x cellHeight, row-major, index = cx + cy x rowCount with
// cx = floor(x / cellWidth) and cy = floor(y / cellHeight) in floats. An index
// outside 0 ... maxCellIndex has no cell; cx is not checked on its own.
namespace coil::Snake::GridCells {

struct Shape {
  int rowCount;
  int columCount;
  int maxCellIndex;
};

// rowCount = ceil(mapWidth / cellWidth), columCount = ceil(mapHeight /
// cellHeight). Refuses (std::invalid_argument, naming owner) cell sizes below
// 1, map sizes that are negative or not finite and more than 2^26 cells.
Shape MakeShape(float mapWidth, float mapHeight, int cellWidth, int cellHeight, const char* owner);

// The cell index of pos, or -1 when it has none (also for NaN or infinite
// coordinates).
int Index(Vector2 pos, int cellWidth, int cellHeight, const Shape& shape);

// floor(low / cellSize) ... floor(high / cellSize), clamped to +-2^31 so the
// index arithmetic cannot overflow; false for NaN bounds.
inline bool Range(float low, float high, int cellSize, std::int64_t& first, std::int64_t& last) {
  constexpr float kLimit = 2147483648.0f;
  const float a = std::floor(low / static_cast<float>(cellSize));
  const float b = std::floor(high / static_cast<float>(cellSize));
  if (std::isnan(a) || std::isnan(b)) return false;
  first = static_cast<std::int64_t>(a < -kLimit ? -kLimit : (a > kLimit ? kLimit : a));
  last = static_cast<std::int64_t>(b < -kLimit ? -kLimit : (b > kLimit ? kLimit : b));
  return true;
}

// Calls visit(index) for every (cx, cy) of the ranges, cx outer and cy
// inner, both ascending, whose index lands in the grid; stops and returns
// true when visit does. Pairs whose index falls outside are not walked at
// all, so a far-off or huge range costs no more than the cells it can reach.
template <class Visit>
bool Scan(float x0, float x1, float y0, float y1, int cellWidth, int cellHeight, const Shape& shape,
          Visit&& visit) {
  if (shape.maxCellIndex < 0) return false;
  std::int64_t cx0, cx1, cy0, cy1;
  if (!Range(x0, x1, cellWidth, cx0, cx1) || !Range(y0, y1, cellHeight, cy0, cy1)) return false;
  const std::int64_t rows = shape.rowCount;
  const std::int64_t last = shape.maxCellIndex;
  const std::int64_t cxFirst = cx0 > -cy1 * rows ? cx0 : -cy1 * rows;
  const std::int64_t cxLast = cx1 < last - cy0 * rows ? cx1 : last - cy0 * rows;
  for (std::int64_t cx = cxFirst; cx <= cxLast; ++cx) {
    // cy from ceil(-cx / rows) to floor((last - cx) / rows) keeps the index in range.
    const std::int64_t low = -cx;
    const std::int64_t high = last - cx;
    std::int64_t cyLow = low / rows + ((low % rows) > 0 ? 1 : 0);
    std::int64_t cyHigh = high / rows - ((high % rows) < 0 ? 1 : 0);
    if (cyLow < cy0) cyLow = cy0;
    if (cyHigh > cy1) cyHigh = cy1;
    for (std::int64_t cy = cyLow; cy <= cyHigh; ++cy) {
      if (visit(static_cast<int>(cx + cy * rows))) return true;
    }
  }
  return false;
}

}  // namespace coil::Snake::GridCells
