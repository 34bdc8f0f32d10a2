#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

// Two's-complement arithmetic for the fixed-point types. Products and sums of
// the fixed-point rules wrap on overflow exactly like 32-bit and 64-bit machine
// integers; computing them through the unsigned type makes the wrap defined
// behaviour, so results are the same in every build and under sanitizers.
namespace coil::wrap {

template <class T>
concept Word = std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t>;

template <Word T>
using Bits = std::make_unsigned_t<T>;

template <Word T>
constexpr T Add(T a, T b) {
  return static_cast<T>(static_cast<Bits<T>>(a) + static_cast<Bits<T>>(b));
}

template <Word T>
constexpr T Sub(T a, T b) {
  return static_cast<T>(static_cast<Bits<T>>(a) - static_cast<Bits<T>>(b));
}

template <Word T>
constexpr T Mul(T a, T b) {
  return static_cast<T>(static_cast<Bits<T>>(a) * static_cast<Bits<T>>(b));
}

template <Word T>
constexpr T Neg(T a) {
  return Sub<T>(0, a);
}

template <Word T>
constexpr T ShiftLeft(T a, int bits) {
  return static_cast<T>(static_cast<Bits<T>>(a) << bits);
}

// Magnitude as an unsigned value, so that the most negative value has one too.
template <Word T>
constexpr Bits<T> Magnitude(T a) {
  return a < 0 ? Bits<T>(0) - static_cast<Bits<T>>(a) : static_cast<Bits<T>>(a);
}

// Truncating division. A zero divisor raises std::domain_error (there is no
// meaningful quotient); the one overflowing quotient, MIN / -1, wraps to MIN
// like every other overflow in these rules.
template <Word T>
constexpr T Div(T a, T b) {
  if (b == 0) {
    throw std::domain_error("fixed-point division by zero");
  }
  if (b == -1) {
    return Neg(a);
  }
  return a / b;
}

}  // namespace coil::wrap
