#pragma once

#include <cstddef>
#include <cstdint>

namespace coil {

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
  static Object* Resolve(std::uint32_t index, std::uint32_t generation);
  // Number of live objects in the process (for tests and diagnostics).
  static std::size_t LiveCount();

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
