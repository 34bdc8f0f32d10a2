/*
 * Sorts food ids into map cells so that a circle search looks only at nearby food. The entries of
 * all cells share one vector and are chained by index, with -1 as the end; each cell knows its
 * first and last entry, and removed entries wait in a free chain for the next Add. Remove must get
 * the position that Add got, or it searches the wrong cell. Find relies on FoodManagerCS still
 * having the food registered.
 */
#include "match/FoodMapGride.h"

#include "match/FoodManagerCS.h"
#include "match/GridCells.h"

namespace coil::Snake {

FoodMapGride::FoodMapGride(float mapWidth, float mapHeight, int cellWidth, int cellHeight)
    : cellWidth(cellWidth), cellHeight(cellHeight) {
  const GridCells::Shape shape = GridCells::MakeShape(mapWidth, mapHeight, cellWidth, cellHeight, "FoodMapGride");
  rowCount = shape.rowCount;
  columCount = shape.columCount;
  maxCellIndex = shape.maxCellIndex;
  retVal.reserve(10);
  const std::size_t cells = static_cast<std::size_t>(maxCellIndex + 1);
  m_cellFirst.assign(cells, -1);
  m_cellLast.assign(cells, -1);
  m_cellUsed.assign(cells, 0);
}

int FoodMapGride::CellIndex(Vector2 pos) const {
  return GridCells::Index(pos, cellWidth, cellHeight, GridCells::Shape{rowCount, columCount, maxCellIndex});
}

FoodMapGride::CellView FoodMapGride::GetCell(Vector2 pos) const {
  const int index = CellIndex(pos);
  // The used mark stays set after a cell empties, so such a cell gives a view with a count of 0,
  // not the default view.
  if (index < 0 || m_cellUsed[static_cast<std::size_t>(index)] == 0) return CellView();
  return CellView(this, index);
}

int FoodMapGride::CellView::Count() const {
  int count = 0;
  ForEach([&](int, Vector2) { ++count; });
  return count;
}

void FoodMapGride::Add(Vector2 pos, int id) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  const auto c = static_cast<std::size_t>(cell);
  m_cellUsed[c] = 1;
  int index = m_free;
  if (index >= 0) {
    m_free = m_entries[static_cast<std::size_t>(index)].next;
  } else {
    index = static_cast<int>(m_entries.size());
    m_entries.emplace_back();
  }
  m_entries[static_cast<std::size_t>(index)] = Entry{id, pos, -1};
  // New food joins at the tail, so Find reports the food of a cell in order of arrival.
  if (m_cellLast[c] < 0) {
    m_cellFirst[c] = index;
  } else {
    m_entries[static_cast<std::size_t>(m_cellLast[c])].next = index;
  }
  m_cellLast[c] = index;
  ++m_live;
}

void FoodMapGride::Remove(Vector2 pos, int id) {
  const int cell = CellIndex(pos);
  if (cell < 0) return;
  const auto c = static_cast<std::size_t>(cell);
  int previous = -1;
  for (int e = m_cellFirst[c]; e >= 0; e = m_entries[static_cast<std::size_t>(e)].next) {
    Entry& entry = m_entries[static_cast<std::size_t>(e)];
    if (entry.id != id) {
      previous = e;
      continue;
    }
    if (previous < 0) {
      m_cellFirst[c] = entry.next;
    } else {
      m_entries[static_cast<std::size_t>(previous)].next = entry.next;
    }
    // Removing the only entry sets both ends to -1, which is how Add recognises an empty cell.
    if (m_cellLast[c] == e) m_cellLast[c] = previous;
    // Freed entries are reused last in, first out: after entries 3 and then 5 are freed, the next
    // Add takes 5.
    entry.next = m_free;
    m_free = e;
    --m_live;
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
    for (int e = m_cellFirst[static_cast<std::size_t>(cell)]; e >= 0; e = m_entries[static_cast<std::size_t>(e)].next) {
      const Entry& entry = m_entries[static_cast<std::size_t>(e)];
      fpos = entry.pos;
      // The comparison is strict and uses squares to avoid a root: with r 2, food exactly 2 away
      // gives 4 < 4 and is skipped.
      if (!((pos - fpos).SqrMagnitude() < r2)) continue;
      retVal.push_back(entry.id);
      if (looking && foods->GetFoodStaticID(entry.id) >= 1000) {
        bodyPos = fpos;
        looking = false;
      }
    }
    return false;
  });
  return retVal;
}

}  // namespace coil::Snake
