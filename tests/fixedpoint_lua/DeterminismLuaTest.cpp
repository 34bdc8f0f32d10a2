// The same chain of fixed-point operations run from Lua and in C++, folded
// into one digest each: scripts get exactly the results native code gets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FixedPointLuaFixture.h"
#include "fixedpoint/IntMath.h"
#include "fixedpoint/VInt.h"
#include "support/TestScripts.h"

namespace coil::Lua::Testing {
namespace {

// A 64-bit linear congruential sequence: Lua integers wrap like uint64_t, so
// both sides draw the same inputs.
class Sequence {
public:
  // Draws from -limit to limit, both included. The shift leaves 31 bits, which are never negative,
  // so the signed remainder in Lua agrees with the unsigned one here. With limit 5000 the
  // remainder is 0 to 10000 and the result -5000 to 5000.
  std::int64_t Next(std::int64_t limit) {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::int64_t>((m_state >> 33) % static_cast<std::uint64_t>(2 * limit + 1)) - limit;
  }
  std::int32_t Int(std::int64_t limit) { return static_cast<std::int32_t>(Next(limit)); }

private:
  // Must equal the starting state in the Lua chain, or the two sides draw different inputs.
  std::uint64_t m_state = 12345;
};

// FNV-1a over the little-endian bytes of each value.
class Digest {
public:
  // Each value feeds eight bytes whatever its C++ type, since a narrower negative one is
  // sign-extended first. Lua integers are 64 bits wide, so both sides hash the same bytes.
  void Add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte) {
      m_hash = (m_hash ^ (bits & 0xFF)) * 0x100000001B3ull;
      bits >>= 8;
    }
  }
  std::int64_t Value() const { return static_cast<std::int64_t>(m_hash); }

private:
  std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

std::string LuaChainScript() { return coil::test::ReadTestScript("fixedpoint_lua/lua/DeterminismChain.lua"); }

std::int64_t CppChain() {
  Sequence next;
  Digest digest;
  for (int step = 1; step <= 300; ++step) {
    // Braced lists draw their elements in order, as the Lua chain does.
    const VInt3 a{next.Int(5000), next.Int(5000), next.Int(5000)};
    const VInt3 b{next.Int(5000), next.Int(5000), next.Int(5000)};
    // The second draw lies in -999 to 999, so the denominator is 1 to 1999 and never zero.
    const VFactor f{next.Next(1000), next.Next(999) + 1000};
    VInt3 c = VInt3::Cross(a, b) + a * f - b / VFactor(7, 3) + a * 0.37;
    c.NormalizeTo(1000);
    digest.Add(c.x);
    digest.Add(c.y);
    digest.Add(c.z);
    digest.Add(VInt3::DotLong(a, b));
    VFactor s;
    VFactor co;
    // Results come back through the first two parameters here, while Lua receives them as two
    // return values.
    IntMath::sincos(s, co, f);
    digest.Add(s.nom);
    digest.Add(co.nom);
    digest.Add(IntMath::atan2(a.y, a.x).nom);
    // Widening a.x makes the product 64-bit, as it is in Lua.
    digest.Add(IntMath::Divide(std::int64_t{a.x} * b.y, f.den));
    digest.Add(IntMath::SqrtLong(a.sqrMagnitudeLong()));
    const VInt3 r = a.RotateY(next.Int(360));
    digest.Add(r.x);
    digest.Add(r.z);
    // The draw spans -7 to 7, so negative rotation counts are compared too. An expression like
    // this holds at most one draw, because C++ does not fix the order in which operands are
    // evaluated.
    const VInt2 p = VInt2(a.x, a.z) * 3 + VInt2::Rotate(VInt2(b.x, b.y), next.Int(7));
    digest.Add(p.x);
    digest.Add(p.y);
    const VFactor m = (f + VFactor(1, 3)) * 5 - 2;
    digest.Add(m.nom);
    digest.Add(m.den);
    digest.Add(m.roundInt());
    // Lua adds the bare integer b.y. The explicit VInt here takes it as the same raw count.
    digest.Add((VInt(a.x) + VInt(b.y)).i);
    digest.Add(37 * f);
  }
  return digest.Value();
}

using DeterminismLuaTest = FixedPointLuaFixture;

TEST_F(DeterminismLuaTest, LuaChainGivesTheDigestOfTheCppChain) {
  EXPECT_EQ(Eval<std::int64_t>("(function() " + LuaChainScript() + " end)()"), CppChain());
}

}  // namespace
}  // namespace coil::Lua::Testing
