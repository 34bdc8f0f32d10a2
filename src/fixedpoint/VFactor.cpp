/*
 * Does exact fraction arithmetic on 64-bit terms and rounds where a result becomes an integer or a
 * float. Sums and products build new terms by cross-multiplication without reducing them, so long
 * chains grow until strip() shortens them. Orderings go through CrossTerms, which compares
 * products instead of quotients and corrects for negative denominators. Integer operands are
 * treated as fractions over 1.
 */
#include "fixedpoint/VFactor.h"

#include <ostream>

#include "fixedpoint/FloatConversion.h"
#include "fixedpoint/IntMath.h"
#include "fixedpoint/Wrapping.h"

namespace coil {

using wrap::Add;
using wrap::Mul;
using wrap::Sub;

std::int32_t VFactor::roundInt() const {
  // 5 / 2 gives 3 and -5 / 2 gives -3, where integer() gives 2 and -2.
  return static_cast<std::int32_t>(IntMath::Divide(nom, den));
}

std::int32_t VFactor::integer() const {
  return static_cast<std::int32_t>(wrap::Div(nom, den));
}

float VFactor::single() const {
  // The quotient is formed in double and narrowed once. A zero den yields an infinity or NaN here
  // instead of raising.
  return static_cast<float>(static_cast<double>(nom) / static_cast<double>(den));
}

void VFactor::strip() {
  // The arithmetic shift takes a negative term towards -1, never to 0, so the
  // bound is tested on the magnitude: a test on the sign-masked bits would
  // never end for a negative term.
  while (wrap::Magnitude(nom) > upper_ || wrap::Magnitude(den) > upper_) {
    // Both terms shift by the same count, which keeps the ratio apart from the low bits lost:
    // 50331648 / 16777216 becomes 12582912 / 4194304 after two steps, still 3.
    nom >>= 1;
    den >>= 1;
  }
}

std::string VFactor::ToString() const {
  return FloatConversion::ToText(single());
}

std::int32_t VFactor::GetHashCode() const {
  // XORs the high half into the low one, so all 64 bits of a term affect the hash.
  const auto fold = [](std::int64_t v) {
    return static_cast<std::int32_t>(v) ^ static_cast<std::int32_t>(v >> 32);
  };
  return fold(nom) ^ fold(den);
}

namespace {

// a.nom * b.den against b.nom * a.den; a negative product of the denominators
// flips the sense of every ordering.
struct CrossTerms {
  std::int64_t left;
  std::int64_t right;
  bool reversed;
};

CrossTerms Cross(const VFactor& a, const VFactor& b) {
  // Multiplying both sides by a negative number reverses an ordering. For 1 / -2 against 1 / 3 the
  // terms are 3 and -2 with reversed set, so Less tests 3 > -2 and holds.
  return {Mul(a.nom, b.den), Mul(b.nom, a.den), (a.den > 0) != (b.den > 0)};
}

CrossTerms Cross(const VFactor& a, std::int64_t b) {
  return {a.nom, Mul(b, a.den), a.den <= 0};
}

// A reversed ordering swaps the operator rather than negating the result, so equal terms still
// fail the strict tests and pass the inclusive ones.
bool Less(const CrossTerms& t) { return t.reversed ? t.left > t.right : t.left < t.right; }
bool Greater(const CrossTerms& t) { return t.reversed ? t.left < t.right : t.left > t.right; }
bool LessEqual(const CrossTerms& t) { return t.reversed ? t.left >= t.right : t.left <= t.right; }
bool GreaterEqual(const CrossTerms& t) { return t.reversed ? t.left <= t.right : t.left >= t.right; }

}  // namespace

// Equality doesn't depend on the signs of the denominators, so it needs no CrossTerms.
bool operator==(const VFactor& a, const VFactor& b) { return Mul(a.nom, b.den) == Mul(b.nom, a.den); }
bool operator<(const VFactor& a, const VFactor& b) { return Less(Cross(a, b)); }
bool operator>(const VFactor& a, const VFactor& b) { return Greater(Cross(a, b)); }
bool operator<=(const VFactor& a, const VFactor& b) { return LessEqual(Cross(a, b)); }
bool operator>=(const VFactor& a, const VFactor& b) { return GreaterEqual(Cross(a, b)); }

bool operator==(const VFactor& a, std::int64_t b) { return a.nom == Mul(b, a.den); }
bool operator<(const VFactor& a, std::int64_t b) { return Less(Cross(a, b)); }
bool operator>(const VFactor& a, std::int64_t b) { return Greater(Cross(a, b)); }
bool operator<=(const VFactor& a, std::int64_t b) { return LessEqual(Cross(a, b)); }
bool operator>=(const VFactor& a, std::int64_t b) { return GreaterEqual(Cross(a, b)); }

VFactor operator+(const VFactor& a, const VFactor& b) {
  // 1 / 2 + 1 / 3 gives 5 / 6, but 1 / 2 + 1 / 2 gives 4 / 4, not 1 / 1.
  return {Add(Mul(a.nom, b.den), Mul(b.nom, a.den)), Mul(a.den, b.den)};
}

VFactor operator-(const VFactor& a, const VFactor& b) {
  return {Sub(Mul(a.nom, b.den), Mul(b.nom, a.den)), Mul(a.den, b.den)};
}

VFactor operator+(const VFactor& a, std::int64_t b) { return {Add(a.nom, Mul(b, a.den)), a.den}; }
VFactor operator-(const VFactor& a, std::int64_t b) { return {Sub(a.nom, Mul(b, a.den)), a.den}; }
VFactor operator*(const VFactor& a, std::int64_t b) { return {Mul(a.nom, b), a.den}; }
// A negative b makes the denominator negative, which the orderings allow for. A zero b raises
// nothing until the fraction is rounded to an integer.
VFactor operator/(const VFactor& a, std::int64_t b) { return {a.nom, Mul(a.den, b)}; }
VFactor operator-(const VFactor& a) { return {wrap::Neg(a.nom), a.den}; }

std::int32_t operator*(std::int32_t i, const VFactor& f) {
  // With the integer on the left the result is a rounded integer, 5 * (1 / 2) = 3; with the
  // fraction on the left it stays a fraction, 5 / 2.
  return static_cast<std::int32_t>(IntMath::Divide(Mul<std::int64_t>(i, f.nom), f.den));
}

std::ostream& operator<<(std::ostream& out, const VFactor& value) {
  return out << value.nom << '/' << value.den;
}

}  // namespace coil
