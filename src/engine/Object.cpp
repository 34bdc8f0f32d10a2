#include "engine/Object.h"

#include <cstddef>
#include <vector>

namespace coil {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Main thread only, like every scene object.
struct ObjectTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& table = Table();
  if (!table.freeSlots.empty()) {
    m_index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    m_index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  Slot& slot = table.slots[m_index];
  slot.object = this;
  m_generation = slot.generation;
  ++table.live;
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
  if (m_destroyed) return;
  m_destroyed = true;
  ObjectTable& table = Table();
  Slot& slot = table.slots[m_index];
  slot.object = nullptr;
  // Generation 0 is reserved for null handles.
  if (++slot.generation == 0) slot.generation = 1;
  table.freeSlots.push_back(m_index);
  --table.live;
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
  const ObjectTable& table = Table();
  if (generation == 0 || index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace coil
