#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coil {

// The engine's list of enabled components of one kind (cameras, sprite
// renderers, animators, canvases), in the order they were enabled. Removal
// leaves a hole (a null slot), so lists stay valid while callbacks run and
// removal is O(1). T keeps its position in a member named m_registrySlot
// (std::int32_t, -1 when absent) and befriends ComponentList<T>.
//
// Closing holes moves every item after the first one, so the frame loop
// closes them only once they make up an eighth of the list (Tidy): a frame
// that disables and enables a few components among many costs what it
// changed, and the list never holds more than 8/7 of its live items.
// Readers that can skip holes walk Slots(); Items() closes them first.
template <class T>
class ComponentList {
public:
  void Add(T& item) {
    if (item.m_registrySlot >= 0) return;
    item.m_registrySlot = static_cast<std::int32_t>(m_items.size());
    m_items.push_back(&item);
  }
  void Remove(T& item) {
    if (item.m_registrySlot < 0) return;
    const auto slot = static_cast<std::size_t>(item.m_registrySlot);
    m_items[slot] = nullptr;
    item.m_registrySlot = -1;
    if (m_holes == 0 || slot < m_firstHole) m_firstHole = slot;
    ++m_holes;
  }
  // The live items in enabling order; closes the holes first.
  const std::vector<T*>& Items() {
    Compact();
    return m_items;
  }
  // The raw list in enabling order, holes included (null entries), for loops
  // whose callbacks may remove items and for readers that skip holes.
  const std::vector<T*>& Slots() const { return m_items; }
  std::size_t HoleCount() const { return m_holes; }
  // Closes the holes, moving only the items after the first one.
  void Compact() {
    if (m_holes == 0) return;
    std::size_t kept = m_firstHole;
    for (std::size_t i = m_firstHole, count = m_items.size(); i < count; ++i) {
      T* item = m_items[i];
      if (item == nullptr) continue;
      item->m_registrySlot = static_cast<std::int32_t>(kept);
      m_items[kept++] = item;
    }
    m_items.resize(kept);
    m_holes = 0;
  }
  // Compact once the holes make up an eighth of the list.
  void Tidy() {
    if (m_holes * kTidyFraction >= m_items.size()) Compact();
  }

private:
  static constexpr std::size_t kTidyFraction = 8;

  std::vector<T*> m_items;
  std::size_t m_holes = 0;
  std::size_t m_firstHole = 0;
};

}  // namespace coil
