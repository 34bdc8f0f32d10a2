#pragma once

#include <atomic>
#include <compare>
#include <cstdint>

namespace coil {

// The object a listener is called on, kept as an opaque value: the address of
// a C++ object, or that of a script value together with its scope (the
// script environment), since addresses repeat in an environment made after
// another's end. None (no address) for a free function.
class ListenerTarget {
public:
  constexpr ListenerTarget() = default;
  ListenerTarget(const void* object) : m_value(reinterpret_cast<std::uintptr_t>(object)) {}
  // A script value (null for a free script function) of the environment `scope`.
  static ListenerTarget InScope(const void* scope, const void* object) {
    ListenerTarget target(object);
    target.m_scope = reinterpret_cast<std::uintptr_t>(scope);
    return target;
  }

  constexpr bool IsNone() const { return m_value == 0; }
  constexpr auto operator<=>(const ListenerTarget&) const = default;

private:
  std::uint64_t m_value = 0;
  std::uint64_t m_scope = 0;
};

// Who a listener is: the object it is called on and the function it calls.
// Two listeners are equal when both are equal, whatever callable carries them.
struct ListenerId {
  ListenerTarget target;
  std::uint64_t function = 0;

  constexpr bool operator==(const ListenerId&) const = default;

  // Member function Method called on target.
  template <auto Method, class T>
  static ListenerId Of(const T* target) {
    return {ListenerTarget(target), FunctionIdentity<Method>()};
  }

  // Free (or static) function Function.
  template <auto Function>
  static ListenerId Of() {
    return {ListenerTarget(), FunctionIdentity<Function>()};
  }

  // A fresh identity equal to no other, for a callable that has no function
  // of its own to be named by (a lambda, a bound object).
  static ListenerId Unique() {
    // The top bit keeps these apart from addresses, which function identities are.
    static std::atomic<std::uint64_t> next{0};
    return {ListenerTarget(), (std::uint64_t{1} << 63) | next.fetch_add(1, std::memory_order_relaxed)};
  }

  // One distinct address per function, known at compile time.
  template <auto Function>
  static std::uint64_t FunctionIdentity() {
    return reinterpret_cast<std::uintptr_t>(&Tag<Function>::address);
  }

private:
  template <auto Function>
  struct Tag {
    static inline char address = 0;
  };
};

}  // namespace coil
