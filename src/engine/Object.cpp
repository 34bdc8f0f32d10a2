/*
 * Gives each object a table slot when it is constructed and takes the slot back once, at
 * MarkDestroyed or in the destructor. Raising the generation on release makes old handles stop
 * resolving before the slot is reused.
 */
#include "engine/Object.h"

#include <algorithm>

namespace coil {
namespace {

using detail::ObjectSlot;
using detail::ObjectTable;

// Goes from 0 to 1024, then 2048 and so on. The slots move, so a slot reference must not be held
// across this call; handles hold indices and are unaffected.
void Grow(ObjectTable& table) {
  const std::uint32_t capacity = std::max<std::uint32_t>(1024, table.capacity * 2);
  ObjectSlot* slots = new ObjectSlot[capacity];
  std::copy(table.slots, table.slots + table.count, slots);
  delete[] table.slots;
  table.slots = slots;
  table.capacity = capacity;
}

}  // namespace

Object::Object() {
  ObjectTable& table = detail::g_objectTable;
  if (table.freeTop != ObjectTable::kNoSlot) {
    m_index = table.freeTop;
    table.freeTop = table.slots[m_index].nextFree;
  } else {
    if (table.count == table.capacity) Grow(table);
    m_index = table.count++;
    table.slots[m_index] = ObjectSlot{nullptr, 1, ObjectTable::kNoSlot};
  }
  ObjectSlot& slot = table.slots[m_index];
  slot.object = this;
  m_generation = slot.generation;
  ++table.live;
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
  if (m_destroyed) return;
  m_destroyed = true;
  ObjectTable& table = detail::g_objectTable;
  ObjectSlot& slot = table.slots[m_index];
  slot.object = nullptr;
  // Generation 0 is reserved for null handles.
  if (++slot.generation == 0) slot.generation = 1;
  slot.nextFree = table.freeTop;
  table.freeTop = m_index;
  --table.live;
}

}  // namespace coil
