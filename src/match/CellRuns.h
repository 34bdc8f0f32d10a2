#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

namespace coil::Snake {

// What a grid keeps per cell, stored as one contiguous run per cell in two
// parallel arrays shared by all cells: Hot, what a scan reads for every
// entry, and Cold, what it reads only for the entries it picks. A scan of a
// cell therefore reads a few neighbouring lines instead of chasing one link
// per entry.
//
// A run lives in a block of 4, 8, 16, ... slots. A run that outgrows its
// block moves to one twice the size, taken from that size's free list or
// from the end of the arrays; its old block goes to the free list of its
// size, and so does the block of a run that empties. Blocks are never given
// back to the heap, so once the arrays have grown to the most entries the
// match holds at a time, adding and removing entries allocates nothing.
// Erase closes the gap, so a run keeps insertion order and every scan is
// repeatable. Used tells whether a cell ever held an entry. Slots are plain
// indices into the arrays; a slot index is only good until the next Append
// or Erase on its cell.
template <class Hot, class Cold>
class CellRuns {
public:
  explicit CellRuns(std::size_t cells) : m_cells(cells) {}

  int Count(int cell) const { return m_cells[At(cell)].count; }
  bool Used(int cell) const { return m_cells[At(cell)].used; }
  // The slot of the run's first entry; the run is First ... First + Count - 1.
  int First(int cell) const { return m_cells[At(cell)].offset; }
  // Whether slot holds one of the cell's entries now.
  bool Holds(int cell, int slot) const {
    const Cell& c = m_cells[At(cell)];
    return slot >= c.offset && slot < c.offset + c.count;
  }

  const Hot& HotAt(int slot) const { return m_hot[At(slot)]; }
  Hot& HotAt(int slot) { return m_hot[At(slot)]; }
  const Cold& ColdAt(int slot) const { return m_cold[At(slot)]; }
  Cold& ColdAt(int slot) { return m_cold[At(slot)]; }
  // The hot array from slot on, for prefetching a run.
  const Hot* HotData(int slot) const { return m_hot.data() + slot; }

  // Appends at the run's end; the new entry's slot.
  int Append(int cell, const Hot& hot, const Cold& cold) {
    Cell& c = m_cells[At(cell)];
    if (c.count == c.capacity) Grow(c);
    const int slot = c.offset + c.count++;
    m_hot[At(slot)] = hot;
    m_cold[At(slot)] = cold;
    return slot;
  }

  // Removes the entry at slot (one of the cell's), closing the gap.
  void Erase(int cell, int slot) {
    Cell& c = m_cells[At(cell)];
    const int end = c.offset + c.count;
    for (int i = slot + 1; i < end; ++i) {
      m_hot[At(i - 1)] = m_hot[At(i)];
      m_cold[At(i - 1)] = m_cold[At(i)];
    }
    if (--c.count == 0) Release(c);
  }

  // Every cell empty and unused again; the arrays keep their capacity.
  void Clear() {
    for (Cell& c : m_cells) c = Cell{};
    m_hot.clear();
    m_cold.clear();
    m_next.clear();
    m_freeBlocks.fill(kNoBlock);
  }

  std::size_t MemoryBytes() const {
    return m_cells.capacity() * sizeof(Cell) + m_hot.capacity() * sizeof(Hot) + m_cold.capacity() * sizeof(Cold) +
           m_next.capacity() * sizeof(int);
  }

private:
  struct Cell {
    int offset = 0;
    int count = 0;
    int capacity = 0;
    bool used = false;
  };
  static constexpr int kFirstBlock = 4;
  // Block sizes kFirstBlock << 0 ... << (kSizes - 1): more than an int's
  // worth of slots in all.
  static constexpr int kSizes = 30;
  static constexpr int kNoBlock = -1;

  static std::size_t At(int index) { return static_cast<std::size_t>(index); }
  static int SizeClass(int capacity) {
    int size = 0;
    while ((kFirstBlock << size) < capacity) ++size;
    return size;
  }

  // Moves the run into a block twice its size (kFirstBlock for a new one).
  void Grow(Cell& c) {
    const int capacity = c.capacity == 0 ? kFirstBlock : c.capacity * 2;
    const int size = SizeClass(capacity);
    int offset = m_freeBlocks[At(size)];
    if (offset != kNoBlock) {
      m_freeBlocks[At(size)] = m_next[At(offset)];
    } else {
      if (m_hot.size() + At(capacity) > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("CellRuns: more entries than slots can index");
      }
      offset = static_cast<int>(m_hot.size());
      m_hot.resize(m_hot.size() + At(capacity));
      m_cold.resize(m_cold.size() + At(capacity));
      m_next.resize(m_hot.size(), kNoBlock);
    }
    for (int i = 0; i < c.count; ++i) {
      m_hot[At(offset + i)] = m_hot[At(c.offset + i)];
      m_cold[At(offset + i)] = m_cold[At(c.offset + i)];
    }
    if (c.capacity > 0) Release(c);
    c.offset = offset;
    c.capacity = capacity;
    c.used = true;
  }

  // Puts the cell's block on its size's free list; the cell has none after.
  void Release(Cell& c) {
    const int size = SizeClass(c.capacity);
    m_next[At(c.offset)] = m_freeBlocks[At(size)];
    m_freeBlocks[At(size)] = c.offset;
    c.offset = 0;
    c.capacity = 0;
  }

  std::vector<Cell> m_cells;
  std::vector<Hot> m_hot;
  std::vector<Cold> m_cold;
  // By slot: for the first slot of a free block, the next free block of its size.
  std::vector<int> m_next;
  std::array<int, kSizes> m_freeBlocks = MakeNoBlocks();

  static constexpr std::array<int, kSizes> MakeNoBlocks() {
    std::array<int, kSizes> blocks{};
    blocks.fill(kNoBlock);
    return blocks;
  }
};

}  // namespace coil::Snake
