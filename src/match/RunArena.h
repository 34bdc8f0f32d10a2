#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace coil::Snake {

// Many short runs of entries (the food of each grid cell, the snakes in each
// cell, a snake's nodes in a cell), each run contiguous, in two parallel
// arrays shared by all runs: Hot, what a scan reads for every entry, and
// Cold (void for none), what it reads only for the entries it picks. A scan
// of a run therefore reads a few neighbouring lines instead of chasing one
// link per entry.
//
// A run lives in a block of 4, 8, 16, ... slots. A run that outgrows its
// block moves to one twice the size, taken from that size's free list or
// from the end of the arrays; its old block goes to the free list of its
// size, and so does the block of a run that empties. Blocks are never given
// back to the heap, so once the arrays have grown to the most entries held
// at a time, adding and removing entries allocates nothing. Erase closes the
// gap, so a run keeps insertion order and every scan is repeatable; erasing
// a run's first entry only moves its start (a snake's oldest node goes
// first), and the run slides back to its block's start when it reaches the
// block's end. Used
// tells whether a run ever held an entry. Slots are plain indices into the
// arrays; a slot is only good until the next Append or Erase on its run.
template <class Hot, class Cold>
class RunArena {
  struct NoCold {};
  static constexpr bool kHasCold = !std::is_void_v<Cold>;
  using ColdEntry = std::conditional_t<kHasCold, Cold, NoCold>;

public:
  explicit RunArena(std::size_t runs) : m_runs(runs), m_block(runs, 0), m_capacity(runs, 0), m_used(runs, 0) {}

  // An empty run: the last one freed, else a new one at the end; its index.
  int AddRun() {
    if (m_freeRun != kNoBlock) {
      const int run = m_freeRun;
      m_freeRun = m_runs[At(run)].offset;
      m_runs[At(run)] = Run{};
      return run;
    }
    if (m_runs.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      throw std::length_error("RunArena: more runs than an int can index");
    }
    m_runs.emplace_back();
    m_block.push_back(0);
    m_capacity.push_back(0);
    m_used.push_back(0);
    return static_cast<int>(m_runs.size() - 1);
  }
  // Gives an empty run back for AddRun to reuse; its index must not be used
  // until then.
  void FreeRun(int run) {
    m_used[At(run)] = 0;
    m_runs[At(run)].offset = m_freeRun;
    m_freeRun = run;
  }
  std::size_t RunCount() const { return m_runs.size(); }

  int Count(int run) const { return m_runs[At(run)].count; }
  bool Used(int run) const { return m_used[At(run)] != 0; }
  // The slot of the run's first entry; the run is First ... First + Count - 1.
  int First(int run) const { return m_runs[At(run)].offset; }
  // Whether slot holds one of the run's entries now.
  bool Holds(int run, int slot) const {
    const Run& r = m_runs[At(run)];
    return slot >= r.offset && slot < r.offset + r.count;
  }

  const Hot& HotAt(int slot) const { return m_hot[At(slot)]; }
  Hot& HotAt(int slot) { return m_hot[At(slot)]; }
  const ColdEntry& ColdAt(int slot) const { return m_cold[At(slot)]; }
  ColdEntry& ColdAt(int slot) { return m_cold[At(slot)]; }
  // The hot array from slot on, for prefetching a run.
  const Hot* HotData(int slot) const { return m_hot.data() + slot; }

  // Appends at the run's end; the new entry's slot.
  int Append(int run, const Hot& hot, const ColdEntry& cold = ColdEntry()) {
    Run& r = m_runs[At(run)];
    if (r.offset + r.count == m_block[At(run)] + m_capacity[At(run)]) {
      if (r.count == m_capacity[At(run)]) {
        Grow(run);
      } else {
        Slide(run);
      }
    }
    const int slot = r.offset + r.count++;
    m_hot[At(slot)] = hot;
    if constexpr (kHasCold) m_cold[At(slot)] = cold;
    return slot;
  }

  // Removes the entry at slot (one of the run's), closing the gap.
  void Erase(int run, int slot) {
    Run& r = m_runs[At(run)];
    if (slot == r.offset) {
      ++r.offset;
    } else {
      const int end = r.offset + r.count;
      std::copy(m_hot.begin() + slot + 1, m_hot.begin() + end, m_hot.begin() + slot);
      if constexpr (kHasCold) std::copy(m_cold.begin() + slot + 1, m_cold.begin() + end, m_cold.begin() + slot);
    }
    if (--r.count == 0) Release(run);
  }

  // Every run empty and unused again (none freed); the arrays keep their
  // capacity.
  void Clear() {
    m_freeRun = kNoBlock;
    std::fill(m_runs.begin(), m_runs.end(), Run{});
    std::fill(m_block.begin(), m_block.end(), 0);
    std::fill(m_capacity.begin(), m_capacity.end(), 0);
    std::fill(m_used.begin(), m_used.end(), 0);
    m_hot.clear();
    m_cold.clear();
    m_next.clear();
    m_freeBlocks.fill(kNoBlock);
  }

  std::size_t MemoryBytes() const {
    return m_runs.capacity() * sizeof(Run) + (m_block.capacity() + m_capacity.capacity()) * sizeof(int) + m_used.capacity() +
           m_hot.capacity() * sizeof(Hot) + (kHasCold ? m_cold.capacity() * sizeof(ColdEntry) : 0) +
           m_next.capacity() * sizeof(int);
  }

private:
  // What a scan reads of a run; its block's start and size and whether it
  // was ever used are kept apart.
  struct Run {
    int offset = 0;
    int count = 0;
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
  static constexpr std::array<int, kSizes> NoBlocks() {
    std::array<int, kSizes> blocks{};
    blocks.fill(kNoBlock);
    return blocks;
  }

  // Moves the run into a block twice its size (kFirstBlock for a new one).
  void Grow(int run) {
    Run& r = m_runs[At(run)];
    const int oldCapacity = m_capacity[At(run)];
    const int capacity = oldCapacity == 0 ? kFirstBlock : oldCapacity * 2;
    const int size = SizeClass(capacity);
    int offset = m_freeBlocks[At(size)];
    if (offset != kNoBlock) {
      m_freeBlocks[At(size)] = m_next[At(offset)];
    } else {
      if (m_hot.size() + At(capacity) > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("RunArena: more entries than slots can index");
      }
      offset = static_cast<int>(m_hot.size());
      m_hot.resize(m_hot.size() + At(capacity));
      if constexpr (kHasCold) m_cold.resize(m_hot.size());
      m_next.resize(m_hot.size(), kNoBlock);
    }
    std::copy(m_hot.begin() + r.offset, m_hot.begin() + r.offset + r.count, m_hot.begin() + offset);
    if constexpr (kHasCold) {
      std::copy(m_cold.begin() + r.offset, m_cold.begin() + r.offset + r.count, m_cold.begin() + offset);
    }
    if (oldCapacity > 0) Release(run);
    r.offset = offset;
    m_block[At(run)] = offset;
    m_capacity[At(run)] = capacity;
    m_used[At(run)] = 1;
  }

  // Moves the run back to its block's start.
  void Slide(int run) {
    Run& r = m_runs[At(run)];
    const int to = m_block[At(run)];
    std::copy(m_hot.begin() + r.offset, m_hot.begin() + r.offset + r.count, m_hot.begin() + to);
    if constexpr (kHasCold) {
      std::copy(m_cold.begin() + r.offset, m_cold.begin() + r.offset + r.count, m_cold.begin() + to);
    }
    r.offset = to;
  }

  // Puts the run's block on its size's free list; the run has none after.
  void Release(int run) {
    const int size = SizeClass(m_capacity[At(run)]);
    const int block = m_block[At(run)];
    m_next[At(block)] = m_freeBlocks[At(size)];
    m_freeBlocks[At(size)] = block;
    m_runs[At(run)].offset = 0;
    m_block[At(run)] = 0;
    m_capacity[At(run)] = 0;
  }

  std::vector<Run> m_runs;
  std::vector<int> m_block;
  std::vector<int> m_capacity;
  std::vector<std::uint8_t> m_used;
  std::vector<Hot> m_hot;
  std::vector<ColdEntry> m_cold;
  // By slot: for the first slot of a free block, the next free block of its size.
  std::vector<int> m_next;
  std::array<int, kSizes> m_freeBlocks = NoBlocks();
  // The last run freed; each freed run's offset holds the one freed before.
  int m_freeRun = kNoBlock;
};

}  // namespace coil::Snake
