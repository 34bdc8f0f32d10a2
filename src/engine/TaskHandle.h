#pragma once

#include <cstdint>

namespace coil {

// Names a started task; stale once the task has ended or been stopped.
struct TaskHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  bool operator==(const TaskHandle&) const = default;
};

}  // namespace coil
