#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace coil {

class Node;

// The children of a node, or the engine's root nodes, in sibling order; owns
// them. Each node keeps the index of its slot, so taking one out is O(1): its
// slot may become a hole, yet every read (At, IndexOf, the iterators) sees the
// live nodes in order as if the taken ones had been erased. Reads before the
// first hole, reads in order and appends are O(1); capacity is never given
// back, so taking and appending in steady state allocate nothing.
//
// While pinned (the walks that run callbacks over the children) no slot moves
// but by Move and no hole is closed, so a child taken out during the walk
// neither shifts nor hides its siblings. A walk that sees Moves() change goes
// over the list again.
class SiblingList {
public:
  using Slot = std::uint32_t;

  SiblingList() = default;
  ~SiblingList();
  SiblingList(const SiblingList&) = delete;
  SiblingList& operator=(const SiblingList&) = delete;

  // Live nodes.
  std::size_t Count() const { return m_count; }
  bool Empty() const { return m_count == 0; }
  // The node at a sibling index; null past the end. Past a hole, a read of
  // the index after the last one read steps on from it. Inline and without
  // stores but to the cursor, so that walks keep the bounds in registers.
  Node* At(std::size_t index) const {
    if (index < m_direct) return m_directSlots[index].get();
    if (index >= m_count) return nullptr;
    std::size_t slot;
    if (m_cursorValid && index == m_cursorLive + std::size_t{1}) {
      slot = m_cursorSlot + std::size_t{1};
      while (!m_slots[slot]) ++slot;
    } else {
      slot = FindSlot(index);
      if (!m_listed) m_scanned += slot - m_firstHole;
    }
    m_cursorSlot = static_cast<Slot>(slot);
    m_cursorLive = static_cast<Slot>(index);
    m_cursorValid = true;
    return m_slots[slot].get();
  }
  // The sibling index of a node in this list.
  std::size_t IndexOf(const Node& node) const;

  // Appends node as the last sibling.
  void Append(std::unique_ptr<Node> node);
  // Takes node (which must be in this list) out.
  std::unique_ptr<Node> Take(Node& node);
  // Moves node (in this list) to the sibling index (below Count()).
  void Move(Node& node, std::size_t index);
  // Destroys every node; keeps the capacity.
  void Clear();
  // Room for count slots, so that appends up to it allocate nothing.
  void Reserve(std::size_t count);

  // Live nodes in order, for walks that run no callbacks (the end is fixed
  // at end()).
  class Iterator {
  public:
    const std::unique_ptr<Node>& operator*() const { return (*m_slots)[m_slot]; }
    Iterator& operator++() {
      do ++m_slot;
      while (m_slot < m_end && !(*m_slots)[m_slot]);
      return *this;
    }
    bool operator!=(const Iterator& other) const { return m_slot != other.m_slot; }

  private:
    friend class SiblingList;
    Iterator(const std::vector<std::unique_ptr<Node>>* slots, std::size_t slot, std::size_t end)
        : m_slots(slots), m_slot(slot), m_end(end) {}
    const std::vector<std::unique_ptr<Node>>* m_slots;
    std::size_t m_slot;
    std::size_t m_end;
  };
  Iterator begin() const {
    Iterator first(&m_slots, m_head, m_slots.size());
    if (m_head < m_slots.size() && !m_slots[m_head]) ++first;
    return first;
  }
  Iterator end() const { return Iterator(&m_slots, m_slots.size(), m_slots.size()); }

  // For walks that run callbacks: pin, then read the raw slots from
  // FirstSlot() while below SlotEnd() (re-read each step), skipping nulls.
  class Pin {
  public:
    explicit Pin(const SiblingList& list) : m_list(list) { ++m_list.m_pins; }
    ~Pin() { --m_list.m_pins; }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

  private:
    const SiblingList& m_list;
  };
  std::size_t FirstSlot() const { return m_head; }
  std::size_t SlotEnd() const { return m_slots.size(); }
  Node* SlotNode(std::size_t slot) const { return m_slots[slot].get(); }
  // Counts the calls of Move that moved a node (wrapping).
  std::uint32_t Moves() const { return m_moves; }

private:
  static constexpr Slot kListedHoles = 8;

  // The slot of the live node at an index past the first hole (and below
  // Count()); reads only.
  [[gnu::pure]] std::size_t FindSlot(std::size_t index) const;
  // Sets what At reads directly after a change.
  void Changed() const {
    m_directSlots = m_slots.data() + m_head;
    m_direct = m_holes == 0 ? m_count : m_firstHole - m_head;
  }
  void AddHole(Slot slot);
  // Whether reads have scanned enough for closing the holes to pay.
  bool ScannedEnough() const;
  void SetCursor(std::size_t slot, std::size_t index) const;
  // Closes the holes from the first one on; with all, the empty head too.
  // Never while pinned.
  void Close(bool all) const;

  // Slots below m_head are empty; m_holes counts the empty slots from m_head
  // on. While it is non-zero every slot in [m_head, m_firstHole) is live, and
  // while m_listed the first m_holes entries of m_holeSlots are the holes in
  // ascending order (m_firstHole being the first).
  mutable std::vector<std::unique_ptr<Node>> m_slots;
  // At reads the first m_direct nodes (all, or those before the first hole)
  // straight from m_directSlots, the slot m_head.
  mutable const std::unique_ptr<Node>* m_directSlots = nullptr;
  mutable std::size_t m_direct = 0;
  std::size_t m_count = 0;
  mutable Slot m_head = 0;
  mutable Slot m_holes = 0;
  mutable Slot m_firstHole = 0;
  std::uint32_t m_moves = 0;
  mutable Slot m_holeSlots[kListedHoles] = {};
  // The last read past a hole: the node in m_cursorSlot has the index
  // m_cursorLive, so the next read near it scans on from there.
  mutable Slot m_cursorSlot = 0;
  mutable Slot m_cursorLive = 0;
  // Slots that reads scanned since the holes were last closed.
  mutable std::size_t m_scanned = 0;
  mutable std::uint16_t m_pins = 0;
  mutable bool m_listed = true;
  mutable bool m_cursorValid = false;
};

}  // namespace coil
