/*
 * Gives Lua scripts VInt, a single length held as an integer count of thousandths. Lua's own split
 * between floats and integers decides the unit of a constructor argument: LuaFloat takes world
 * units, a 32-bit integer takes thousandths.
 */
#include <cstdint>

#include "bind/Bind.h"
#include "fixedpoint/VInt.h"
#include "fixedpoint/lua/FixedPointBindings.h"
#include "fixedpoint/lua/LuaFloat.h"

namespace coil::Lua {

// Sums and differences have one entry per operand order, since subtraction is not symmetric: with
// a = VInt(1500), a - 1 holds 1499 and 1 - a holds -1499.
void BindVInt(Script::Binder& b) {
  using Script::Op;
  // The float is narrowed to single precision before scaling. A tie goes to the even neighbour:
  // 0.0625 * 1000 = 62.5 becomes 62.
  b.Value<VInt>("VInt", "A length in thousandths of a world unit.")
      .Constructor<>("0.")
      // Floats before integers: an integer never takes the float constructor.
      .Constructor([](LuaFloat f) { return VInt(static_cast<float>(f.value)); },
                   "From world units: round(f * 1000), ties to even.", Script::Params{"f"})
      .Constructor<std::int32_t>("From thousandths.", Script::Params{"value"})
      .Field("i", &VInt::i, "The value in thousandths.")
      .Property("scalar", &VInt::scalar, "The value in world units (i * 0.001).")
      .Static("Min", &VInt::Min, "The smaller.", Script::Params{"a", "b"})
      .Static("Max", &VInt::Max, "The larger.", Script::Params{"a", "b"})
      .Method("ToString", &VInt::ToString, "The value in world units as float text.")
      .Method("Equals", &VInt::Equals, "Whether i is equal.", Script::Params{"other"})
      .Method("GetHashCode", &VInt::GetHashCode, "i.")
      // Integers on either side convert to VInt, as in C++.
      .Operator<Op::Add>("The sum.")
      .Operator(Op::Add, [](const VInt& a, std::int32_t i) { return a + VInt(i); }, "Adds thousandths.")
      .Operator(Op::Add, [](std::int32_t i, const VInt& a) { return VInt(i) + a; }, "Adds thousandths.")
      .Operator<Op::Sub>("The difference.")
      .Operator(Op::Sub, [](const VInt& a, std::int32_t i) { return a - VInt(i); }, "Subtracts thousandths.")
      .Operator(Op::Sub, [](std::int32_t i, const VInt& a) { return VInt(i) - a; }, "Subtracts from thousandths.")
      .ToString(&VInt::ToString, "The value in world units as float text.");
}

}  // namespace coil::Lua
