#pragma once

#include <memory>
#include <unordered_map>

#include "events/Value.h"

namespace coil {

// Event arguments that are not plain values: a dictionary from any value to
// any value. Events pass it by shared pointer, so listeners share one
// dictionary and may fill it in for the code that raised the event.
class EventParams {
public:
  using Dictionary = std::unordered_map<Value, Value, ValueHash>;

  EventParams() = default;
  explicit EventParams(Dictionary param) : m_param(std::move(param)) {}

  // The value stored under key; none when there is none.
  const Value& operator[](const Value& key) const;
  const Value& Get(const Value& key) const { return (*this)[key]; }
  // Sets or replaces the value under key.
  void Set(Value key, Value value);

  Dictionary m_param;
};

using EventParamsPtr = std::shared_ptr<EventParams>;

}  // namespace coil
