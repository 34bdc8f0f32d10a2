/*
 * Stores food ids and positions in the cells of a uniform grid and answers circle searches over
 * them. Add, Remove and GetCell turn a position into a cell through CellIndex, while Find walks
 * the cells around the circle and tests each food's distance. Find also asks FoodManagerCS for
 * static ids, so it has to run while the food is still registered there.
 */
#include "match/FoodMapGride.h"

#include "match/FoodManagerCS.h"
#include "match/GridCells.h"

namespace coil::Snake {

FoodMapGride::FoodMapGride(float mapWidth, float mapHeight, int cellWidth, int cellHeight)
    : FoodMapGride(cellWidth, cellHeight,
                   GridCells::MakeShape(mapWidth, mapHeight, cellWidth, cellHeight, "FoodMapGride")) {}

FoodMapGride::FoodMapGride(int cellWidth, int cellHeight, const GridCells::Shape& shape)
    : cellWidth(cellWidth),
      cellHeight(cellHeight),
      rowCount(shape.rowCount),
      columCount(shape.columCount),
      maxCellIndex(shape.maxCellIndex),
      m_food(static_cast<std::size_t>(shape.maxCellIndex + 1)) {
  retVal.reserve(10);
}

// With 10 x 10 cells on a 100 x 100 map, (25, 37) gives 2 + 3 x 10 = 32.
int FoodMapGride::CellIndex(Vector2 pos) const {
  return GridCells::Index(pos, cellWidth, cellHeight, GridCells::Shape{rowCount, columCount, maxCellIndex});
}

FoodMapGride::CellView FoodMapGride::GetCell(Vector2 pos) const {
  const int index = CellIndex(pos);
  if (index < 0 || !m_food.Used(index)) return CellView();
  return CellView(this, index);
}

int FoodMapGride::CellView::Count() const { return m_grid != nullptr ? m_grid->m_food.Count(m_index) : 0; }

void FoodMapGride::Add(Vector2 pos, int id) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  m_food.Append(cell, pos, id);
  ++m_live;
}

// pos must fall in the cell the food was added to: only that cell is searched, and an id not found
// there changes nothing.
void FoodMapGride::Remove(Vector2 pos, int id) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  const int first = m_food.First(cell);
  const int end = first + m_food.Count(cell);
  for (int slot = first; slot < end; ++slot) {
    if (m_food.ColdAt(slot) != id) continue;
    m_food.Erase(cell, slot);
    --m_live;
    // The end bound was taken before the erase, so the loop must not go on.
    return;
  }
}

const std::vector<int>& FoodMapGride::Find(Vector2 pos, float r, Vector2& bodyPos) {
  retVal.clear();
  bool looking = true;
  const float r2 = r * r;
  const GridCells::Shape shape{rowCount, columCount, maxCellIndex};
  FoodManagerCS* foods = FoodManagerCS::GetInstance();
  GridCells::Scan(pos.x - r, pos.x + r, pos.y - r, pos.y + r, cellWidth, cellHeight, shape, [&](int cell) {
    const int first = m_food.First(cell);
    const int end = first + m_food.Count(cell);
    for (int slot = first; slot < end; ++slot) {
      const Vector2 f = m_food.HotAt(slot);
      // At r = 5 a food offset by (3, 4) is left out, since 25 < 25 is false.
      if (!((pos - f).SqrMagnitude() < r2)) continue;
      fpos = f;
      const int id = m_food.ColdAt(slot);
      retVal.push_back(id);
      // An unregistered id yields -1 and never counts as body food; bodyPos stays untouched when
      // nothing qualifies.
      if (looking && foods->GetFoodStaticID(id) >= 1000) {
        bodyPos = fpos;
        looking = false;
      }
    }
    return false;
  });
  return retVal;
}

}  // namespace coil::Snake
