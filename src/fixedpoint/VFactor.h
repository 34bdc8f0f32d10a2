#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace coil {

// A fraction nom / den of two 64-bit integers; never reduced. Angles are
// VFactor values in radians. Arithmetic wraps on 64-bit overflow.
class VFactor {
public:
  std::int64_t nom = 0;
  std::int64_t den = 1;

  static const VFactor zero;
  static const VFactor one;
  static const VFactor pi;
  static const VFactor halfpi;
  static const VFactor twoPi;

  constexpr VFactor() = default;
  constexpr VFactor(std::int64_t n, std::int64_t d) : nom(n), den(d) {}

  // Rounded half away from zero; raises std::domain_error when den is 0.
  std::int32_t roundInt() const;
  // Truncated towards zero; raises std::domain_error when den is 0.
  std::int32_t integer() const;
  float single() const;

  bool IsPositive() const { return nom != 0 && (nom > 0) == (den > 0); }
  bool IsNegative() const { return nom != 0 && (nom > 0) != (den > 0); }
  bool IsZero() const { return nom == 0; }
  VFactor Inverse() const { return {den, nom}; }

  // Shifts both terms right until each magnitude fits in 24 bits.
  void strip();

  std::string ToString() const;
  bool Equals(const VFactor& other) const { return *this == other; }
  std::int32_t GetHashCode() const;

  friend bool operator==(const VFactor& a, const VFactor& b);
  friend bool operator<(const VFactor& a, const VFactor& b);
  friend bool operator>(const VFactor& a, const VFactor& b);
  friend bool operator<=(const VFactor& a, const VFactor& b);
  friend bool operator>=(const VFactor& a, const VFactor& b);

  friend bool operator==(const VFactor& a, std::int64_t b);
  friend bool operator<(const VFactor& a, std::int64_t b);
  friend bool operator>(const VFactor& a, std::int64_t b);
  friend bool operator<=(const VFactor& a, std::int64_t b);
  friend bool operator>=(const VFactor& a, std::int64_t b);

  friend VFactor operator+(const VFactor& a, const VFactor& b);
  friend VFactor operator-(const VFactor& a, const VFactor& b);
  friend VFactor operator+(const VFactor& a, std::int64_t b);
  friend VFactor operator-(const VFactor& a, std::int64_t b);
  friend VFactor operator*(const VFactor& a, std::int64_t b);
  friend VFactor operator/(const VFactor& a, std::int64_t b);
  friend VFactor operator-(const VFactor& a);

  // i * nom / den rounded half away from zero, the product in 64 bits.
  friend std::int32_t operator*(std::int32_t i, const VFactor& f);

private:
  static constexpr std::uint64_t upper_ = 0xFFFFFF;
};

inline constexpr VFactor VFactor::zero{0, 1};
inline constexpr VFactor VFactor::one{1, 1};
inline constexpr VFactor VFactor::pi{31416, 10000};
inline constexpr VFactor VFactor::halfpi{15708, 10000};
inline constexpr VFactor VFactor::twoPi{62832, 10000};

std::ostream& operator<<(std::ostream& out, const VFactor& value);

}  // namespace coil
