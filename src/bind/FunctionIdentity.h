#pragma once

#include <cstddef>
#include <functional>

namespace coil::Script {

// Who a script callable is: its function and the table it is called on, in one
// environment. Two listeners made from the same function and target compare
// equal even when they were converted separately. Free of Lua headers so that
// holders of callables can keep it beside their std::function.
struct FunctionIdentity {
  const void* environment = nullptr;
  const void* function = nullptr;
  const void* target = nullptr;

  bool operator==(const FunctionIdentity&) const = default;
  explicit operator bool() const { return function != nullptr; }
};

struct FunctionIdentityHash {
  std::size_t operator()(const FunctionIdentity& id) const noexcept {
    std::hash<const void*> hash;
    std::size_t h = hash(id.environment);
    h ^= hash(id.function) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= hash(id.target) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  }
};

}  // namespace coil::Script
