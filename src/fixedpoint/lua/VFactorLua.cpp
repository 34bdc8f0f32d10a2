/*
 * Gives Lua scripts the VFactor fraction type by registering its constructors, fields, constants,
 * properties, methods and operators with the binder. No arithmetic is written here: each entry
 * points at a VFactor member or wraps one C++ operator in a small lambda. An operator that accepts
 * several operand types is registered once per type pair, so the lambda's parameter types decide
 * which calls it serves.
 */
#include <cstdint>

#include "bind/Bind.h"
#include "fixedpoint/VFactor.h"
#include "fixedpoint/lua/FixedPointBindings.h"

namespace coil::Lua {

// Operand order matters for the product: by the two Mul entries VFactor(1, 2) * 3 stays a
// fraction, 3 / 2, while 3 * VFactor(1, 2) yields the plain integer 2, from 1.5 rounded away from
// zero. Lua has no metamethods for > and >=, it swaps the operands and uses < and <=, which is why
// the entries with the integer first call a > n and a >= n.
void BindVFactor(Script::Binder& b) {
  using Script::Op;
  using Long = std::int64_t;
  // Because terms are never reduced they grow with each sum: 1 / 2 + 1 / 2 gives 4 / 4, which
  // Equals still matches with 1 / 1 by cross products. strip keeps long chains within range at the
  // price of the low bits it shifts out. roundInt and integer differ for inexact values: -7 / 2
  // gives -4 and -3.
  b.Value<VFactor>("VFactor", "A fraction nom / den of two 64-bit integers, never reduced; angles are radians.")
      .Constructor<>("0 / 1.")
      .Constructor<Long, Long>("nom / den.", Script::Params{"nom", "den"})
      .Field("nom", &VFactor::nom, "The numerator.")
      .Field("den", &VFactor::den, "The denominator.")
      .StaticField("zero", &VFactor::zero, "0 / 1.")
      .StaticField("one", &VFactor::one, "1 / 1.")
      .StaticField("pi", &VFactor::pi, "31416 / 10000.")
      .StaticField("halfpi", &VFactor::halfpi, "15708 / 10000.")
      .StaticField("twoPi", &VFactor::twoPi, "62832 / 10000.")
      .Property("roundInt", &VFactor::roundInt, "nom / den rounded half away from zero; an error when den is 0.")
      .Property("integer", &VFactor::integer, "nom / den truncated towards zero; an error when den is 0.")
      .Property("single", &VFactor::single, "nom / den as a float.")
      .Property("IsPositive", &VFactor::IsPositive, "Whether the value is above zero.")
      .Property("IsNegative", &VFactor::IsNegative, "Whether the value is below zero.")
      .Property("IsZero", &VFactor::IsZero, "Whether nom is 0.")
      .Property("Inverse", &VFactor::Inverse, "den / nom.")
      .Method("strip", &VFactor::strip, "Shifts both terms right until each magnitude fits in 24 bits.")
      .Method("ToString", &VFactor::ToString, "The value as float text.")
      .Method("Equals", &VFactor::Equals, "Whether the fractions are equal (by cross products).",
              Script::Params{"other"})
      .Method("GetHashCode", &VFactor::GetHashCode, "The hash of nom and den.")
      .Operator(Op::Add, [](const VFactor& a, const VFactor& f) { return a + f; }, "The sum over den * den.")
      .Operator(Op::Add, [](const VFactor& a, Long n) { return a + n; }, "Adds an integer, keeping den.")
      .Operator(Op::Sub, [](const VFactor& a, const VFactor& f) { return a - f; }, "The difference over den * den.")
      .Operator(Op::Sub, [](const VFactor& a, Long n) { return a - n; }, "Subtracts an integer, keeping den.")
      .Operator(Op::Mul, [](const VFactor& a, Long n) { return a * n; }, "nom * n / den.")
      .Operator(Op::Mul, [](std::int32_t i, const VFactor& f) { return i * f; },
                "An integer times the fraction, rounded half away from zero: an integer.")
      .Operator(Op::Div, [](const VFactor& a, Long n) { return a / n; }, "nom / (den * n).")
      .Operator<Op::Unm>("-nom / den.")
      .Operator(Op::Lt, [](const VFactor& a, const VFactor& f) { return a < f; }, "Compares the values.")
      .Operator(Op::Lt, [](const VFactor& a, Long n) { return a < n; }, "Compares with an integer.")
      // Lua turns f > n into n < f.
      .Operator(Op::Lt, [](Long n, const VFactor& a) { return a > n; }, "Compares with an integer.")
      .Operator(Op::Le, [](const VFactor& a, const VFactor& f) { return a <= f; }, "Compares the values.")
      .Operator(Op::Le, [](const VFactor& a, Long n) { return a <= n; }, "Compares with an integer.")
      .Operator(Op::Le, [](Long n, const VFactor& a) { return a >= n; }, "Compares with an integer.")
      .ToString(&VFactor::ToString, "The value as float text.");
}

}  // namespace coil::Lua
