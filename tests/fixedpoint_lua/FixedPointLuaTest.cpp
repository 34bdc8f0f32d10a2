/*
 * Evaluates short Lua expressions on the bound fixed-point types and compares the results with
 * native C++ results or with literal numbers. Most tests are tables: a loop passes each expression
 * to Eval or Run and prints the expression when a row fails. The first tables compute their
 * expectations with the C++ operators, so they check that Lua and C++ agree rather than what the
 * arithmetic itself should give. The last two tables compare the error text that Run returns for
 * divisions by zero and for operands that no operator takes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FixedPointLuaFixture.h"
#include "fixedpoint/IntMath.h"
#include "fixedpoint/VInt.h"
#include "fixedpoint/VRect.h"
#include "support/TestScripts.h"

namespace coil::Lua::Testing {
namespace {

using ::testing::EndsWith;

using FixedPointLuaTest = FixedPointLuaFixture;

struct TextCase {
  // A bare pointer is enough here because the expressions are string literals, which live as long
  // as the program.
  const char* expression;
  // Owned, because the expected texts are temporaries made by ToString and std::to_string while
  // the table is built.
  std::string expected;
};

TEST_F(FixedPointLuaTest, OperatorsAndTextMatchCpp) {
  const VInt2 p(3, 4);
  const VInt2 q(1, -2);
  const VInt3 u(3, 5, -7);
  const VInt3 w(-1000, 250, 9);
  const VFactor third(1, 3);
  const VFactor f(7, 2);
  // Number literals matter in these rows: Lua keeps 3 an integer and 2.0 a float, so "* 3" and "*
  // 2.0" can reach different overloads. The integer divisor in "VInt3 / 3" is matched against a
  // C++ division by 3.0f. A number times a VFactor gives a plain integer and not a VFactor, which
  // is why those two rows use std::to_string.
  const TextCase cases[] = {
      {"Native.VInt2(3, 4) + Native.VInt2(1, -2)", (p + q).ToString()},
      {"Native.VInt2(3, 4) - Native.VInt2(1, -2)", (p - q).ToString()},
      {"-Native.VInt2(3, 4)", (-p).ToString()},
      {"Native.VInt2(3, 4) * 3", (p * 3).ToString()},
      {"Native.VInt2(1000, -1500) * Native.VFactor(1, 3)", (VInt2(1000, -1500) * third).ToString()},
      {"Native.VInt2(1000, -1500) / Native.VFactor(3, 7)", (VInt2(1000, -1500) / VFactor(3, 7)).ToString()},
      {"Native.VInt3(3, 5, -7) + Native.VInt3(-1000, 250, 9)", (u + w).ToString()},
      {"Native.VInt3(3, 5, -7) - Native.VInt3(-1000, 250, 9)", (u - w).ToString()},
      {"-Native.VInt3(3, 5, -7)", (-u).ToString()},
      {"Native.VInt3(3, 5, -7) * 3", (u * 3).ToString()},
      {"Native.VInt3(3, 5, -7) * 0.5", (u * 0.5).ToString()},
      {"Native.VInt3(3, 5, -7) * 2.0", (u * 2.0).ToString()},
      {"Native.VInt3(3, 5, -7) * Native.VInt3(-1000, 250, 9)", (u * w).ToString()},
      {"Native.VInt3(3, 5, -7) * Native.Vector3(0.5, 2, -1.5)", (u * Float3{0.5f, 2.0f, -1.5f}).ToString()},
      {"Native.VInt3(-1000, 250, 9) * Native.VFactor(1, 3)", (w * third).ToString()},
      {"Native.VInt3(-1000, 250, 9) / 3", (w / 3.0f).ToString()},
      {"Native.VInt3(-1000, 250, 9) / Native.VFactor(7, 2)", (w / f).ToString()},
      {"Native.VFactor(1, 3) + Native.VFactor(7, 2)", (third + f).ToString()},
      {"Native.VFactor(1, 3) - Native.VFactor(7, 2)", (third - f).ToString()},
      {"Native.VFactor(7, 2) + 4", (f + 4).ToString()},
      {"Native.VFactor(7, 2) - 4", (f - 4).ToString()},
      {"Native.VFactor(7, 2) * 3", (f * 3).ToString()},
      {"Native.VFactor(7, 2) / 3", (f / 3).ToString()},
      {"-Native.VFactor(7, 2)", (-f).ToString()},
      {"5 * Native.VFactor(1, 3)", std::to_string(5 * third)},
      {"-5 * Native.VFactor(1, 2)", std::to_string(-5 * VFactor(1, 2))},
      {"Native.VInt(1500) + Native.VInt(-250)", (VInt(1500) + VInt(-250)).ToString()},
      {"Native.VInt(1500) - 250", (VInt(1500) - VInt(250)).ToString()},
      {"250 - Native.VInt(1500)", (VInt(250) - VInt(1500)).ToString()},
      {"Native.VInt(1.5)", VInt(1.5f).ToString()},
      {"Native.VRect(1, 2, -3, 4)", VRect(1, 2, -3, 4).ToString()},
      {"Native.VInt3.forward", VInt3::forward.ToString()},
      {"Native.VFactor.pi", VFactor::pi.ToString()},
  };
  for (const TextCase& c : cases) {
    // The expression is wrapped in tostring, so each row covers both the operator and the type's
    // text conversion as Lua sees it.
    EXPECT_EQ(Eval<std::string>("tostring(" + std::string(c.expression) + ")"), c.expected) << c.expression;
  }
  // The same text must also be available as an ordinary method call, not only through tostring.
  EXPECT_EQ(Eval<std::string>("Native.VInt3(1, 2, 3):ToString()"), VInt3(1, 2, 3).ToString());
}

// Relational operators between two factors and between a factor and an integer, then equality for
// each of the bound value types.
TEST_F(FixedPointLuaTest, ComparisonsMatchCpp) {
  struct Case {
    const char* expression;
    bool expected;
  };
  const VFactor half(1, 2);
  // For factors the C++ operator supplies the answer, also where a denominator is negative: there
  // bare cross-multiplication would misorder, since 1/-2 < 0/1 would become 1 * 1 < 0 * -2. "3 <
  // VFactor(7, 2)" is expected to equal the mirrored 7/2 > 3. The last row needs a plain false,
  // not an error, for values of two different types with equal components.
  const Case cases[] = {
      {"Native.VFactor(1, 2) < Native.VFactor(2, 3)", half < VFactor(2, 3)},
      {"Native.VFactor(1, -2) < Native.VFactor(0, 1)", VFactor(1, -2) < VFactor(0, 1)},
      {"Native.VFactor(1, 2) <= Native.VFactor(2, 4)", half <= VFactor(2, 4)},
      {"Native.VFactor(1, 2) > Native.VFactor(2, 3)", half > VFactor(2, 3)},
      {"Native.VFactor(7, 2) > 3", VFactor(7, 2) > 3},
      {"Native.VFactor(7, 2) < 3", VFactor(7, 2) < 3},
      {"3 < Native.VFactor(7, 2)", VFactor(7, 2) > 3},
      {"Native.VFactor(6, 2) >= 3", VFactor(6, 2) >= 3},
      {"Native.VFactor(6, 2) <= 2", VFactor(6, 2) <= 2},
      {"Native.VFactor(5, -1) < 0", VFactor(5, -1) < 0},
      {"Native.VFactor(1, 2) == Native.VFactor(2, 4)", half == VFactor(2, 4)},
      {"Native.VFactor(1, 2) ~= Native.VFactor(1, 3)", half != VFactor(1, 3)},
      {"Native.VInt(5) == Native.VInt(5)", true},
      {"Native.VInt2(1, 2) == Native.VInt2(1, 2)", true},
      {"Native.VInt3(1, 2, 3) == Native.VInt3(1, 2, 4)", false},
      {"Native.VRect(0, 0, 1, 1) == Native.VRect(0, 0, 1, 1)", true},
      {"Native.VInt2(0, 0) == Native.VInt3(0, 0, 0)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval<bool>(c.expression), c.expected) << c.expression;
}

TEST_F(FixedPointLuaTest, FieldsPropertiesAndStatics) {
  struct Case {
    const char* expression;
    std::int64_t expected;
  };
  VInt3 normalized(0, 0, 5000);
  // Normalize changes the vector in place and returns its old length, so both results are kept to
  // check the Lua method's return value and its side effect separately.
  const std::int64_t oldLength = normalized.Normalize();
  VFactor s;
  VFactor c;
  // C++ hands back sine and cosine through its first two parameters; the Lua binding returns them
  // as two results in the same order.
  IntMath::sincos(s, c, VFactor::halfpi);
  // An integer given to VInt is the raw value and a float is scaled by 1000: VInt(2).i is 2,
  // VInt(2.0).i is 2000, and 0.0015 becomes 2, not 1. Division does not truncate: -7 / 2 gives -4.
  // Lua indices start at 1, so Rotations[7] is C++ element 6. NormalizeTo(1000) turns (3, 4, 0),
  // of length 5, into y = 4 * 1000 / 5 = 800. The last row changes a value read from VInt3.zero
  // and expects the next read of the static to be unaffected.
  const Case cases[] = {
      {"Native.VFactor.pi.nom", 31416},
      {"Native.VFactor(7, 2).roundInt", VFactor(7, 2).roundInt()},
      {"Native.VFactor(-7, 2).integer", VFactor(-7, 2).integer()},
      {"Native.VFactor(3, 4).Inverse.nom", 4},
      {"Native.VInt(1.5).i", 1500},
      {"Native.VInt(0.0015).i", 2},
      {"Native.VInt(2).i", 2},
      {"Native.VInt(2.0).i", 2000},
      {"Native.VInt.Max(Native.VInt(3), Native.VInt(-4)).i", 3},
      {"Native.VInt3(3, 4, 12).magnitude", 13},
      {"Native.VInt3(3, 4, 12).xz.y", 12},
      {"Native.VInt3.Cross(Native.VInt3.right, Native.VInt3.up).z", 1000},
      {"Native.VInt3(Native.Vector3(0.0015, -0.0025, 1)).y", -2},
      {"Native.VInt3.Precision", 1000},
      {"Native.VInt2.Rotate(Native.VInt2(3, 4), 1).y", -3},
      {"#Native.VInt2.Rotations", 16},
      {"Native.VInt2.Rotations[7]", VInt2::Rotations[6]},
      {"Native.IntMath.Divide(-7, 2)", -4},
      {"Native.IntMath.DivideInt(7, -2)", -4},
      {"Native.IntMath.Divide(Native.VInt3(7, -7, 3), 2).y", -4},
      {"Native.IntMath.SqrtLong(1 << 32)", 65536},
      {"Native.IntMath.CeilPowerOfTwo(5)", 8},
      {"Native.IntMath.atan2(1, -1).nom", 23562},
      {"Native.IntMath.acos(2, 1).nom", 0},
      {"Native.IntMath.atanDegree(Native.VInt3(0, 1000, 0), Native.VInt3.zero)", 90},
      {"select('#', Native.IntMath.sincos(Native.VFactor.halfpi))", 2},
      {"select(1, Native.IntMath.sincos(Native.VFactor.halfpi)).nom", s.nom},
      {"select(2, Native.IntMath.sincos(15708, 10000)).nom", c.nom},
      {"(function() local v = Native.VInt3(0, 0, 5000); return v:Normalize() end)()", oldLength},
      {"(function() local v = Native.VInt3(0, 0, 5000); v:Normalize(); return v.z end)()", normalized.z},
      {"(function() local v = Native.VInt3(3, 4, 0); v:NormalizeTo(1000); return v.y end)()", 800},
      {"(function() local v = Native.VInt2(3, 4); v.x = -9; return v.x end)()", -9},
      {"(function() local r = Native.VRect(0, 0, 10, 10); r.xMin = 4; return r.width end)()", 6},
      {"(function() local a = Native.VInt3.zero; a.x = 5; return Native.VInt3.zero.x end)()", 0},
  };
  // Rows that look at one of several results rely on Lua's adjustment: select(1, ...) returns both
  // factors, and indexing the call keeps just the first.
  for (const Case& c : cases) EXPECT_EQ(Eval<std::int64_t>(c.expression), c.expected) << c.expression;
  EXPECT_FLOAT_EQ(Eval<float>("Native.VInt3(1500, -2000, 0).vec3.x"), 1.5f);
  EXPECT_FLOAT_EQ(Eval<float>("Native.VFactor(1, 4).single"), 0.25f);
  // The rectangle includes its minimum edges and excludes its maximum ones: (0, 0) is inside,
  // while (10, 5) lies on the right edge and is outside.
  EXPECT_TRUE(Eval<bool>("Native.VRect(0, 0, 10, 10):Contains(Native.VInt2(0, 0))"));
  EXPECT_FALSE(Eval<bool>("Native.VRect(0, 0, 10, 10):Contains(Native.VInt2(10, 5))"));
}

TEST_F(FixedPointLuaTest, OutParametersAndPolygonsComeBackAsResults) {
  // Run returns the error text, so an empty string means the script reached its end without
  // raising an error.
  ASSERT_EQ(Run(coil::test::ReadTestScript("fixedpoint_lua/lua/OutParametersAndPolygons.lua")),
            "");
}

// A zero divisor has to surface as a Lua error that names the class and the member, with operators
// named by their metamethod.
TEST_F(FixedPointLuaTest, DivisionByZeroIsAnErrorNamingClassAndMember) {
  struct Case {
    const char* code;
    const char* expected;
  };
  // VFactor(1, 0) can be constructed; the error comes from the first operation that divides by its
  // denominator. Dividing by VFactor(0, 1) fails as well, because the numerator becomes the
  // divisor. "5 * VFactor" is reported as VFactor.__mul, since the number on the left supplies no
  // metamethod. AngleInt fails for a zero vector.
  const Case cases[] = {
      {"return Native.VFactor(1, 0).roundInt", "VFactor.roundInt: fixed-point division by zero"},
      {"return Native.VFactor(1, 0).integer", "VFactor.integer: fixed-point division by zero"},
      {"return 5 * Native.VFactor(1, 0)", "VFactor.__mul: fixed-point division by zero"},
      {"return Native.VInt2(1, 2) / Native.VFactor(0, 1)", "VInt2.__div: fixed-point division by zero"},
      {"return Native.VInt3(1, 2, 3) * Native.VFactor(1, 0)", "VInt3.__mul: fixed-point division by zero"},
      {"return Native.VInt3.AngleInt(Native.VInt3.zero, Native.VInt3.up)",
       "VInt3.AngleInt: fixed-point division by zero"},
      {"return Native.IntMath.Divide(1, 0)", "IntMath.Divide: fixed-point division by zero"},
      {"return Native.IntMath.Lerp(1, 2, 1, 0)", "IntMath.Lerp: fixed-point division by zero"},
      {"return Native.IntMath.sin(1, 0)", "IntMath.sin: fixed-point division by zero"},
  };
  // The whole message is compared, including the "test:1: " position that Lua puts in front, so
  // each snippet has to stay on one line.
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), std::string("test:1: ") + c.expected) << c.code;
}

TEST_F(FixedPointLuaTest, OperandsOfOtherTypesAreErrors) {
  struct Case {
    const char* code;
    const char* expected;
  };
  // VFactor takes integers but not 0.5, and it has no product with a VInt3 on its right although
  // VInt3 * VFactor exists. 1 << 40 does not fit 32 bits, and it must fail rather than be wrapped
  // or treated as a float. 1 << 31 is 2147483648, one more than the largest value a component
  // holds.
  const Case cases[] = {
      {"return Native.VInt2(1, 2) + 1", "VInt2: no operator + takes (VInt2, number)"},
      {"return Native.VFactor(1, 2) + 0.5", "VFactor: no operator + takes (VFactor, number)"},
      {"return 1 + Native.VFactor(1, 2)", "VFactor: no operator + takes (number, VFactor)"},
      {"return Native.VFactor(1, 2) * Native.VInt3(1, 2, 3)", "VFactor: no operator * takes (VFactor, VInt3)"},
      {"return Native.VInt3(1, 2, 3) * (1 << 40)", "VInt3: no operator * takes (VInt3, number)"},
      {"local v = Native.VInt3(); v.x = 1 << 31",
       "VInt3.x: expected integer in -2147483648..2147483647, got 2147483648 (out of range)"},
      {"return Native.VInt3.zero.w", "VInt3 has no member 'w'"},
      {"return Native.IntMath.Sqrt32(-1)",
       "IntMath.Sqrt32: argument 1 expected integer in 0..4294967295, got -1 (out of range)"},
  };
  // Just the end of the message is compared, which leaves the script position in front of it open.
  for (const Case& c : cases) EXPECT_THAT(Run(c.code), EndsWith(c.expected)) << c.code;
}

}  // namespace
}  // namespace coil::Lua::Testing
