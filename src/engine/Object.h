#pragma once

#include <cstddef>
#include <cstdint>

namespace coil {

class Object;

namespace detail {

// One slot of the object table: its object (null while free), its generation
// (never 0) and, while free, the next free slot.
struct ObjectSlot {
  Object* object;
  std::uint32_t generation;
  std::uint32_t nextFree;
};

// The slot table behind Object and Handle. Plain data, constant-initialised
// before any dynamic initialisation and never destroyed, so objects may be
// made and destroyed during static initialisation and destruction in any
// order. Main thread only.
struct ObjectTable {
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  ObjectSlot* slots = nullptr;
  std::uint32_t count = 0;
  std::uint32_t capacity = 0;
  // Free slots form a stack, reused last-freed first.
  std::uint32_t freeTop = kNoSlot;
  std::size_t live = 0;
};

inline constinit ObjectTable g_objectTable;

}  // namespace detail

// Base of every scene object that scripts and managers may hold (nodes and
// components). Each live object owns a slot in a process-wide table; handles
// name the slot together with its generation, so a handle to a destroyed
// object is recognised as such and never dereferenced.
//
// Destruction is two-step: the engine first marks the object destroyed (its
// handles go stale at once, its callbacks stop), and frees the memory later at
// a point where no engine code is running on it. Main thread only.
class Object {
public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsDestroyed() const { return m_destroyed; }
  std::uint32_t SlotIndex() const { return m_index; }
  std::uint32_t SlotGeneration() const { return m_generation; }

  // The live object in a slot, or null when the slot's generation moved on.
  // No slot has generation 0, so a null handle (generation 0) matches none.
  static Object* Resolve(std::uint32_t index, std::uint32_t generation) {
    const detail::ObjectTable& table = detail::g_objectTable;
    if (index >= table.count) return nullptr;
    const detail::ObjectSlot& slot = table.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
  }
  // Number of live objects in the process (for tests and diagnostics).
  static std::size_t LiveCount() { return detail::g_objectTable.live; }

protected:
  Object();
  // Invalidates every handle and releases the slot; idempotent.
  void MarkDestroyed();

private:
  std::uint32_t m_index = 0;
  std::uint32_t m_generation = 0;
  bool m_destroyed = false;
};

}  // namespace coil
