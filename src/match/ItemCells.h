#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/math/Vector2.h"

namespace coil::Snake {

class ItemCS;

// What ItemManagerCS::FindItems tests of each registered item (its mask, half
// its size and its node's local x and y), kept apart from the items so that a
// search reads no item, and bucketed by coarse cells so that it reads only
// the items near the head. The owner updates a slot whenever one of its values
// changes. Slots stay put while used; the registry order is kept beside
// them. Main thread only.
class ItemCells {
public:
  struct Probe {
    int id = 0;
    int mask = 0;
    float half = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    Handle<ItemCS> item;
  };

  // Adds an item at the end of the registry order; returns its slot.
  std::uint32_t Insert(const Probe& probe);
  void Update(std::uint32_t slot, int mask, float half, float x, float y);
  void Erase(std::uint32_t slot);

  const Probe& At(std::uint32_t slot) const { return m_slots[slot].probe; }
  bool Empty() const { return m_order.empty(); }
  // The used slots in registry order.
  const std::vector<std::uint32_t>& Order() const { return m_order; }

  // Replaces out by the ids of the live items whose mask shares a bit with
  // mask and whose centre is closer to head than size * 0.5 + half, in
  // registry order.
  void Find(Vector2 head, float size, int mask, std::vector<int>& out);

private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Slot {
    Probe probe;
    // Rises with every insertion: sorting by it gives the registry order.
    std::uint64_t order = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    // Neighbours in the slot's bucket.
    std::uint32_t next = kNone;
    std::uint32_t prev = kNone;
  };

  static bool Touches(const Probe& probe, Vector2 head, float half, int mask) {
    if ((probe.mask & mask) == 0) return false;
    const float c = half + probe.half;
    const float dx = head.x - probe.x;
    const float dy = head.y - probe.y;
    return dx * dx + dy * dy < c * c;
  }

  std::uint32_t Bucket(std::int32_t cx, std::int32_t cy) const;
  void Link(std::uint32_t slot);
  void Unlink(std::uint32_t slot);
  void Rebucket(std::size_t bucketCount);
  void FindEverywhere(Vector2 head, float half, int mask, std::vector<int>& out) const;

  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
  std::vector<std::uint32_t> m_order;
  // First slot of each bucket; a power-of-two count, at least twice the slots used.
  std::vector<std::uint32_t> m_buckets;
  std::uint64_t m_nextOrder = 0;
  // Not below the largest |half| of any used slot (NaN halves never touch).
  float m_maxHalf = 0.0f;
  // Set when the largest may have left; recomputed by the next Find.
  bool m_maxHalfStale = false;
  // Slots found by a bucketed search, before they are put in registry order.
  std::vector<std::uint32_t> m_hits;
};

}  // namespace coil::Snake
