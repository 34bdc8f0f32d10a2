/*
 * Turns a map size into a grid shape and a position into a cell index, refusing what does not fit.
 * MakeShape comes first, and its shape must be passed to Index with the same cell sizes.
 */
#include "match/GridCells.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace coil::Snake::GridCells {
namespace {

constexpr double kMaxCells = static_cast<double>(1 << 26);
constexpr double kCoordinateLimit = 2147483648.0;

double ClampCoordinate(double value) {
  return value < -kCoordinateLimit ? -kCoordinateLimit : (value > kCoordinateLimit ? kCoordinateLimit : value);
}

}  // namespace

Shape MakeShape(float mapWidth, float mapHeight, int cellWidth, int cellHeight, const char* owner) {
  if (cellWidth < 1 || cellHeight < 1) {
    throw std::invalid_argument(std::string(owner) + ": cells must be at least 1 x 1, not " +
                                std::to_string(cellWidth) + " x " + std::to_string(cellHeight));
  }
  if (!std::isfinite(mapWidth) || !std::isfinite(mapHeight) || mapWidth < 0.0f || mapHeight < 0.0f) {
    throw std::invalid_argument(std::string(owner) + ": the map size must be finite and not negative");
  }
  const double rows = std::ceil(mapWidth / static_cast<float>(cellWidth));
  const double columns = std::ceil(mapHeight / static_cast<float>(cellHeight));
  // Tested on doubles because the int product below could overflow; a 100 x 50 map with 8 x 8
  // cells gives 13 x 7, so maxCellIndex is 90.
  if (rows * columns > kMaxCells) {
    throw std::invalid_argument(std::string(owner) + ": a grid of " + std::to_string(rows) + " x " +
                                std::to_string(columns) + " cells is too large");
  }
  const int rowCount = static_cast<int>(rows);
  const int columCount = static_cast<int>(columns);
  // A zero width or height gives maxCellIndex -1, which makes Index refuse all positions.
  return Shape{rowCount, columCount, rowCount * columCount - 1};
}

int Index(Vector2 pos, int cellWidth, int cellHeight, const Shape& shape) {
  const float cx = std::floor(pos.x / static_cast<float>(cellWidth));
  const float cy = std::floor(pos.y / static_cast<float>(cellHeight));
  if (!std::isfinite(cx) || !std::isfinite(cy)) return -1;
  // With rowCount 13, cx 2 and cy 1 give 15, while cx -1 and cy 1 give 12, the last cell of cy 0.
  const double index = ClampCoordinate(cx) + ClampCoordinate(cy) * shape.rowCount;
  if (index < 0.0 || index > shape.maxCellIndex) return -1;
  return static_cast<int>(index);
}

}  // namespace coil::Snake::GridCells
