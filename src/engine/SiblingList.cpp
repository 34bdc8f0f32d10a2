#include "engine/SiblingList.h"

#include <algorithm>

#include "engine/Node.h"

namespace coil {

// At either end of the list a take just shortens it; in a list without holes
// the few nodes after the slot move up; elsewhere the slot becomes a hole.
// Reads past a hole go on from the last such read (the cursor), so a walk in
// order stays O(1) a step, or count over the first few holes, which are
// listed, or else scan. Holes are closed (the later nodes move up and learn
// their new slots) by an append that finds the dead slots outnumbering the
// live ones, or, once the slots that reads scanned add up to several times
// what closing would go over, by the next change or sibling-index question.

namespace {

// Dead slots an append tolerates before it closes the list, at the least.
constexpr std::size_t kMinDeadSlots = 32;
// The holes are closed once the slots that reads scanned past them add up to
// this many times the slots a close would go over: a scan step is that much
// cheaper than moving a node up, which writes to the node.
constexpr std::size_t kScansPerClosedSlot = 8;
// Taking a node out of a list without holes moves up to this many later
// nodes rather than leave a hole.
constexpr std::size_t kShiftedAtMost = 8;
// A read this near the last one (in nodes, or in slots for a sibling index)
// scans on from it rather than count over the listed holes.
constexpr std::size_t kNearCursor = 8;

}  // namespace

SiblingList::~SiblingList() = default;

void SiblingList::Clear() {
  m_slots.clear();
  m_count = 0;
  m_head = 0;
  m_holes = 0;
  m_listed = true;
  m_cursorValid = false;
  Changed();
}

void SiblingList::Reserve(std::size_t count) {
  m_slots.reserve(count);
  Changed();
}

void SiblingList::Append(std::unique_ptr<Node> node) {
  if (ScannedEnough()) Close(false);
  const std::size_t dead = m_head + m_holes;
  // Closing when the dead slots outnumber the live ones, or instead of
  // growing when a quarter of the slots are dead, keeps the list within about
  // twice its live count and costs O(1) per append, amortised.
  if (dead > 0 && m_pins == 0 &&
      ((dead >= kMinDeadSlots && dead >= Count()) ||
       (m_slots.size() == m_slots.capacity() && dead * 4 >= m_slots.size()))) {
    Close(true);
  }
  node->m_siblingSlot = static_cast<Slot>(m_slots.size());
  m_slots.push_back(std::move(node));
  ++m_count;
  Changed();
}

void SiblingList::AddHole(Slot slot) {
  if (m_holes == 0) {
    m_firstHole = slot;
    m_holeSlots[0] = slot;
    m_listed = true;
    m_scanned = 0;
  } else {
    if (slot < m_firstHole) m_firstHole = slot;
    if (m_listed && m_holes < kListedHoles) {
      Slot at = m_holes;
      for (; at > 0 && m_holeSlots[at - 1] > slot; --at) m_holeSlots[at] = m_holeSlots[at - 1];
      m_holeSlots[at] = slot;
    } else {
      m_listed = false;
    }
  }
  ++m_holes;
}

std::unique_ptr<Node> SiblingList::Take(Node& node) {
  const Slot slot = node.m_siblingSlot;
  std::unique_ptr<Node> owned = std::move(m_slots[slot]);
  node.m_siblingSlot = Node::kNoSlot;
  --m_count;
  if (m_pins > 0) {
    AddHole(slot);  // nothing moves under a walk
  } else if (m_count == 0) {
    Clear();
  } else if (slot + 1 == m_slots.size()) {
    // The holes just before it go too: the last ones listed.
    m_slots.pop_back();
    for (; !m_slots.back(); --m_holes) m_slots.pop_back();
    if (m_holes == 0) m_listed = true;
  } else if (slot == m_head) {
    // The holes just after it go too: the first ones listed.
    const Slot holes = m_holes;
    for (++m_head; !m_slots[m_head]; --m_holes) ++m_head;
    if (m_holes == 0) {
      m_listed = true;
    } else if (m_listed) {
      const Slot gone = holes - m_holes;
      for (Slot i = 0; i < m_holes; ++i) m_holeSlots[i] = m_holeSlots[i + gone];
      m_firstHole = m_holeSlots[0];
    } else if (m_firstHole < m_head) {
      m_firstHole = m_head;
    }
  } else if (m_holes == 0 && m_slots.size() - slot <= kShiftedAtMost) {
    // Few nodes follow: moving them up costs about what a hole would.
    for (std::size_t at = slot + std::size_t{1}; at < m_slots.size(); ++at) {
      m_slots[at - 1] = std::move(m_slots[at]);
      m_slots[at - 1]->m_siblingSlot = static_cast<Slot>(at - 1);
    }
    m_slots.pop_back();
    m_cursorValid = false;
  } else {
    AddHole(slot);
  }
  if (m_cursorValid) {
    if (slot < m_cursorSlot) --m_cursorLive;
    if (slot == m_cursorSlot || m_cursorSlot < m_head || m_cursorSlot >= m_slots.size()) m_cursorValid = false;
  }
  if (ScannedEnough()) Close(false);
  Changed();
  return owned;
}

void SiblingList::Close(bool all) const {
  if (m_holes == 0 && (!all || m_head == 0)) return;
  std::size_t write = all ? 0 : m_firstHole;
  for (std::size_t read = all ? m_head : m_firstHole; read < m_slots.size(); ++read) {
    if (!m_slots[read]) continue;
    if (read != write) {
      m_slots[write] = std::move(m_slots[read]);
      m_slots[write]->m_siblingSlot = static_cast<Slot>(write);
    }
    ++write;
  }
  m_slots.resize(write);
  if (all) m_head = 0;
  m_holes = 0;
  m_listed = true;
  m_cursorValid = false;
  Changed();
}

bool SiblingList::ScannedEnough() const {
  return m_holes > 0 && m_pins == 0 && m_scanned >= kScansPerClosedSlot * (m_slots.size() - m_firstHole);
}

void SiblingList::SetCursor(std::size_t slot, std::size_t index) const {
  m_cursorSlot = static_cast<Slot>(slot);
  m_cursorLive = static_cast<Slot>(index);
  m_cursorValid = true;
}

std::size_t SiblingList::FindSlot(std::size_t index) const {
  const bool useCursor = m_cursorValid && m_cursorLive <= index;
  std::size_t slot = m_head + index;
  if (m_listed && !(useCursor && index - m_cursorLive <= kNearCursor)) {
    // Every hole at or before the slot pushes it one further.
    for (Slot i = 0; i < m_holes && m_holeSlots[i] <= slot; ++i) ++slot;
    return slot;
  }
  // Scan on from the cursor, or from the first hole (all before it are live).
  std::size_t live = m_firstHole - m_head;
  slot = m_firstHole;
  if (useCursor && m_cursorSlot > slot) {
    slot = m_cursorSlot;
    live = m_cursorLive;
  }
  for (; !m_slots[slot] || live != index; ++slot) live += m_slots[slot] ? 1 : 0;
  return slot;
}

std::size_t SiblingList::IndexOf(const Node& node) const {
  const std::size_t slot = node.m_siblingSlot;
  if (m_holes == 0 || slot < m_firstHole) return slot - m_head;
  const bool useCursor = m_cursorValid && m_cursorSlot <= slot;
  if (!(useCursor && slot - m_cursorSlot <= kNearCursor)) {
    if (m_listed) {
      std::size_t before = 0;  // holes before the slot
      while (before < m_holes && m_holeSlots[before] < slot) ++before;
      SetCursor(slot, slot - m_head - before);
      return m_cursorLive;
    }
    if (ScannedEnough()) {
      Close(false);
      return node.m_siblingSlot - m_head;
    }
  }
  // Count on from the cursor, or from the first hole (all before it are live).
  std::size_t at = m_firstHole;
  std::size_t index = m_firstHole - m_head;
  if (useCursor && m_cursorSlot > at) {
    at = m_cursorSlot;
    index = m_cursorLive;
  }
  m_scanned += slot - at;
  for (; at < slot; ++at) index += m_slots[at] ? 1 : 0;
  SetCursor(slot, index);
  return index;
}

void SiblingList::Move(Node& node, std::size_t index) {
  const std::size_t to = index < m_direct ? m_head + index : FindSlot(index);
  const std::size_t from = node.m_siblingSlot;
  if (from == to) return;
  ++m_moves;
  m_cursorValid = false;
  const auto first = m_slots.begin();
  const std::size_t low = std::min(from, to);
  const std::size_t high = std::max(from, to);
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
  for (std::size_t slot = low; slot <= high; ++slot) {
    if (m_slots[slot]) m_slots[slot]->m_siblingSlot = static_cast<Slot>(slot);
  }
  if (m_holes == 0) return;
  // Holes in the range moved by one, towards the node's old slot.
  if (m_listed) {
    for (Slot i = 0; i < m_holes; ++i) {
      Slot& hole = m_holeSlots[i];
      if (from < to) {
        if (hole > from && hole <= to) --hole;
      } else if (hole >= to && hole < from) {
        ++hole;
      }
    }
    m_firstHole = m_holeSlots[0];
  } else if (from < to && m_firstHole > from && m_firstHole <= to) {
    --m_firstHole;
  }
  Changed();
}

}  // namespace coil
