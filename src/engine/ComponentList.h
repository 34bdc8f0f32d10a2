#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coil {

// The engine's list of enabled components of one kind (cameras, sprite
// renderers, animators, canvases), in the order they were enabled. Removal
// leaves a hole that Items() closes, so lists stay valid while callbacks run
// and removal is O(1). T keeps its position in a member named m_registrySlot
// (std::int32_t, -1 when absent) and befriends ComponentList<T>.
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
    m_items[static_cast<std::size_t>(item.m_registrySlot)] = nullptr;
    item.m_registrySlot = -1;
    m_holes = true;
  }
  // The live items; closes the holes first.
  const std::vector<T*>& Items() {
    Compact();
    return m_items;
  }
  // The raw list, holes included (null entries), for loops whose callbacks may remove items.
  const std::vector<T*>& Slots() const { return m_items; }
  void Compact() {
    if (!m_holes) return;
    std::size_t kept = 0;
    for (T* item : m_items) {
      if (item == nullptr) continue;
      item->m_registrySlot = static_cast<std::int32_t>(kept);
      m_items[kept++] = item;
    }
    m_items.resize(kept);
    m_holes = false;
  }

private:
  std::vector<T*> m_items;
  bool m_holes = false;
};

}  // namespace coil
