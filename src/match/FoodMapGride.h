#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector2.h"
#include "match/GridCells.h"
#include "match/RunArena.h"

namespace coil::Snake {

// The food grid: cell -> food id -> position, cells row-major with the same
// index rule as the snake grid (cx + cy x rowCount; an index outside the
// cells has none). Each cell's food is one contiguous run in insertion order,
// positions apart from ids (RunArena), so a search reads a few lines per cell,
// adding and removing food allocates nothing once the runs have grown, and
// scans are repeatable.
class FoodMapGride {
public:
  class CellView {
  public:
    explicit operator bool() const { return m_grid != nullptr; }
    int Index() const { return m_index; }
    int Count() const;
    // f(int id, Vector2 pos) in scan order.
    template <class F>
    void ForEach(F&& f) const;

  private:
    friend class FoodMapGride;
    CellView() = default;
    CellView(const FoodMapGride* grid, int index) : m_grid(grid), m_index(index) {}
    const FoodMapGride* m_grid = nullptr;
    int m_index = -1;
  };

  // Cell sizes below 1 and grids of more than 2^26 cells are refused
  // (std::invalid_argument).
  FoodMapGride(float mapWidth, float mapHeight, int cellWidth, int cellHeight);

  int RowCount() const { return rowCount; }
  int ColumCount() const { return columCount; }
  int CellIndex(Vector2 pos) const;
  // The cell of pos; false when it has none or was never used.
  CellView GetCell(Vector2 pos) const;
  void Add(Vector2 pos, int id);
  void Remove(Vector2 pos, int id);
  // Ids of the food strictly inside the circle (pos, r), in scan order (cx
  // outer, cy inner, ascending); bodyPos receives the position of the first
  // of them whose static id is 1000 or more. The list is reused by the next call.
  const std::vector<int>& Find(Vector2 pos, float r, Vector2& bodyPos);

  std::size_t FoodTotal() const { return m_live; }

private:
  FoodMapGride(int cellWidth, int cellHeight, const GridCells::Shape& shape);

  int cellWidth;
  int cellHeight;
  int rowCount;
  int columCount;
  int maxCellIndex;
  Vector2 fpos;
  std::vector<int> retVal;
  // Per cell: food positions, and their ids.
  RunArena<Vector2, int> m_food;
  std::size_t m_live = 0;
};

template <class F>
void FoodMapGride::CellView::ForEach(F&& f) const {
  if (m_grid == nullptr) return;
  const RunArena<Vector2, int>& food = m_grid->m_food;
  const int first = food.First(m_index);
  for (int slot = first; slot < first + food.Count(m_index); ++slot) f(food.ColdAt(slot), food.HotAt(slot));
}

}  // namespace coil::Snake
