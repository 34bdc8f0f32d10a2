/*
 * Finds the items touching a snake's head without testing them all: probes sit in slots, linked
 * into hash buckets by 8-unit cell, and a search walks the cells that the largest item could
 * reach. Insert, Update and Erase keep three things consistent for Find: the bucket lists, the
 * registry order in m_order and the bound m_maxHalf. When the walk would visit more cells than
 * there are items, Find tests the whole registry instead.
 */
#include "match/ItemCells.h"

#include <algorithm>
#include <cmath>

#include "match/ItemCS.h"

namespace coil::Snake {
namespace {

constexpr double kCellSize = 8.0;
constexpr double kCellLimit = 1 << 30;
constexpr std::size_t kMinBuckets = 64;

// floor(v / kCellSize), clamped; NaN goes to the lowest cell (a NaN position
// never touches anything). Monotonic in v, which the search relies on.
std::int32_t CellOf(double v) {
  const double cell = std::floor(v / kCellSize);
  if (!(cell > -kCellLimit)) return static_cast<std::int32_t>(-kCellLimit);
  if (cell > kCellLimit) return static_cast<std::int32_t>(kCellLimit);
  return static_cast<std::int32_t>(cell);
}

}  // namespace

std::uint32_t ItemCells::Bucket(std::int32_t cx, std::int32_t cy) const {
  std::uint32_t h = static_cast<std::uint32_t>(cx) * 0x9E3779B1u ^ static_cast<std::uint32_t>(cy) * 0x85EBCA77u;
  h ^= h >> 15;
  // The mask stands in for a modulo only because the bucket count is a power of two.
  return h & static_cast<std::uint32_t>(m_buckets.size() - 1);
}

void ItemCells::Link(std::uint32_t slot) {
  Slot& s = m_slots[slot];
  std::uint32_t& head = m_buckets[Bucket(s.cx, s.cy)];
  s.prev = kNone;
  s.next = head;
  if (head != kNone) m_slots[head].prev = slot;
  head = slot;
}

void ItemCells::Unlink(std::uint32_t slot) {
  Slot& s = m_slots[slot];
  if (s.prev != kNone) {
    m_slots[s.prev].next = s.next;
  } else {
    // Without a predecessor the slot is its bucket's head, which is found from cx and cy; both
    // must still hold the cell it was linked under.
    m_buckets[Bucket(s.cx, s.cy)] = s.next;
  }
  if (s.next != kNone) m_slots[s.next].prev = s.prev;
  s.next = s.prev = kNone;
}

void ItemCells::Rebucket(std::size_t bucketCount) {
  m_buckets.assign(bucketCount, kNone);
  for (const std::uint32_t slot : m_order) Link(slot);
}

std::uint32_t ItemCells::Insert(const Probe& probe) {
  std::uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(m_slots.size());
    m_slots.emplace_back();
  }
  Slot& s = m_slots[slot];
  s.probe = probe;
  s.order = m_nextOrder++;
  s.cx = CellOf(probe.x);
  s.cy = CellOf(probe.y);
  m_order.push_back(slot);
  // The table doubles when it has fewer than two buckets per item: the 33rd item needs 66, so 64
  // becomes 128. Rebucket links the new slot too, as it is already in m_order, and a second Link
  // would make it its own neighbour.
  if (m_buckets.size() < std::max(kMinBuckets, m_order.size() * 2)) {
    Rebucket(std::max(kMinBuckets, m_buckets.size() * 2));
  } else {
    Link(slot);
  }
  if (std::fabs(probe.half) > m_maxHalf) m_maxHalf = std::fabs(probe.half);
  return slot;
}

void ItemCells::Update(std::uint32_t slot, int mask, float half, float x, float y) {
  Slot& s = m_slots[slot];
  const float before = std::fabs(s.probe.half);
  s.probe.mask = mask;
  s.probe.half = half;
  s.probe.x = x;
  s.probe.y = y;
  const std::int32_t cx = CellOf(x);
  const std::int32_t cy = CellOf(y);
  if (cx != s.cx || cy != s.cy) {
    Unlink(slot);
    s.cx = cx;
    s.cy = cy;
    Link(slot);
  }
  const float after = std::fabs(half);
  if (after > m_maxHalf) {
    m_maxHalf = after;
  } else if (before == m_maxHalf && !(after == before)) {
    // The largest half shrank or became NaN. The old bound is still high enough, just wider than
    // needed, so the rescan waits for Find.
    m_maxHalfStale = true;
  }
}

void ItemCells::Erase(std::uint32_t slot) {
  Unlink(slot);
  Slot& s = m_slots[slot];
  if (std::fabs(s.probe.half) == m_maxHalf) m_maxHalfStale = true;
  s.probe = Probe{};
  // A linear erase, to keep the others in registry order.
  m_order.erase(std::find(m_order.begin(), m_order.end(), slot));
  m_free.push_back(slot);
  if (m_order.empty()) {
    m_maxHalf = 0.0f;
    m_maxHalfStale = false;
  }
}

void ItemCells::FindEverywhere(Vector2 head, float half, int mask, std::vector<int>& out) const {
  for (const std::uint32_t slot : m_order) {
    const Probe& probe = m_slots[slot].probe;
    if (Touches(probe, head, half, mask) && probe.item.IsAlive()) out.push_back(probe.id);
  }
}

void ItemCells::Find(Vector2 head, float size, int mask, std::vector<int>& out) {
  out.clear();
  if (m_order.empty()) return;
  // A head at an infinite or NaN coordinate gives an infinite or NaN distance.
  if (!std::isfinite(head.x) || !std::isfinite(head.y)) return;
  if (m_maxHalfStale) {
    m_maxHalf = 0.0f;
    // std::max returns its first argument when the second is NaN, so a NaN half leaves the bound
    // alone.
    for (const std::uint32_t slot : m_order) m_maxHalf = std::max(m_maxHalf, std::fabs(m_slots[slot].probe.half));
    m_maxHalfStale = false;
  }
  const float half = size * 0.5f;
  // Every c = half + item half has |c| <= reach in floats, and a touch needs
  // |head.x - x| < |c| after rounding, so x lies within reach (1 + 2^-23) of
  // head.x. The cell range reaches a little further, also covering the
  // rounding of its own bounds in doubles.
  const float reach = std::fabs(half) + m_maxHalf;
  if (!std::isfinite(reach)) {
    FindEverywhere(head, half, mask, out);
    return;
  }
  const double spread = static_cast<double>(reach) * (1.0 + 0x1p-20);
  const double marginX = spread + std::fabs(static_cast<double>(head.x)) * 0x1p-40;
  const double marginY = spread + std::fabs(static_cast<double>(head.y)) * 0x1p-40;
  const std::int32_t cx0 = CellOf(head.x - marginX), cx1 = CellOf(head.x + marginX);
  const std::int32_t cy0 = CellOf(head.y - marginY), cy1 = CellOf(head.y + marginY);
  // With reach 5 and head (20, 20), cells 1 to 3 on each axis make 9, so 8 items or fewer get the
  // full scan. Doubles hold the product even for huge ranges.
  const double cells = (static_cast<double>(cx1) - cx0 + 1.0) * (static_cast<double>(cy1) - cy0 + 1.0);
  if (cells > static_cast<double>(m_order.size())) {
    FindEverywhere(head, half, mask, out);
    return;
  }
  m_hits.clear();
  for (std::int32_t cx = cx0; cx <= cx1; ++cx) {
    for (std::int32_t cy = cy0; cy <= cy1; ++cy) {
      for (std::uint32_t slot = m_buckets[Bucket(cx, cy)]; slot != kNone; slot = m_slots[slot].next) {
        const Slot& s = m_slots[slot];
        // Different cells can share a bucket; the cell test also keeps an item from being found
        // twice when both are in range.
        if (s.cx == cx && s.cy == cy && Touches(s.probe, head, half, mask)) m_hits.push_back(slot);
      }
    }
  }
  // Link puts new slots at the head and cells are walked by position, so the hits are not yet in
  // registry order.
  std::sort(m_hits.begin(), m_hits.end(),
            [this](std::uint32_t a, std::uint32_t b) { return m_slots[a].order < m_slots[b].order; });
  for (const std::uint32_t slot : m_hits) {
    const Probe& probe = m_slots[slot].probe;
    // A destroyed item keeps its last values until it is unregistered.
    if (probe.item.IsAlive()) out.push_back(probe.id);
  }
}

}  // namespace coil::Snake
