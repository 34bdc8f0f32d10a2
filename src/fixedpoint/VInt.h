#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace coil {

// A length in thousandths of a world unit. Sums wrap on 32-bit overflow.
class VInt {
public:
  std::int32_t i = 0;

  constexpr VInt() = default;
  constexpr VInt(std::int32_t value) : i(value) {}
  // round(f * 1000), the product in single precision, ties to even.
  explicit VInt(float f);

  float scalar() const { return static_cast<float>(i) * 0.001f; }
  explicit operator float() const { return scalar(); }
  explicit operator std::int64_t() const { return i; }

  static VInt Min(VInt a, VInt b) { return a.i < b.i ? a : b; }
  static VInt Max(VInt a, VInt b) { return a.i > b.i ? a : b; }

  std::string ToString() const;
  bool Equals(const VInt& other) const { return i == other.i; }
  std::int32_t GetHashCode() const { return i; }

  friend VInt operator+(VInt a, VInt b);
  friend VInt operator-(VInt a, VInt b);
  friend constexpr bool operator==(VInt a, VInt b) { return a.i == b.i; }
};

std::ostream& operator<<(std::ostream& out, VInt value);

}  // namespace coil
