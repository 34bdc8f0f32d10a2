#pragma once

#include <cstdint>

namespace coil::bench {

// Counts heap allocations made in the benchmark process, through operator new
// and through the C allocator (malloc, calloc, realloc and the aligned forms),
// so that a benchmark can report allocations per iteration.
std::uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
  AllocationScope() : m_start(AllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - m_start; }

private:
  std::uint64_t m_start;
};

}  // namespace coil::bench
