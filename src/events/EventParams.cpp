/*
 * Reads and writes dictionary entries, with lookups that never insert.
 */
#include "events/EventParams.h"

namespace coil {

const Value& EventParams::operator[](const Value& key) const {
  // Static because a reference to it is returned.
  static const Value none;
  const auto found = m_param.find(key);
  return found == m_param.end() ? none : found->second;
}

void EventParams::Set(Value key, Value value) { m_param.insert_or_assign(std::move(key), std::move(value)); }

}  // namespace coil
