/*
 * Gives Lua scripts the 2-D integer vector VInt2. Most entries point straight at the C++ member;
 * lambdas stand in where a type has to be converted, such as Float2 to the engine's Vector2, or
 * where an operator takes a second type. Scripts can thus go from world units to thousandths
 * through the Vector2 constructor and back through vec2.
 */
#include <cstdint>
#include <vector>

#include "bind/Bind.h"
#include "engine/math/Vector2.h"
#include "fixedpoint/VInt2.h"
#include "fixedpoint/VInt3.h"
#include "fixedpoint/lua/FixedPointBindings.h"

namespace coil::Lua {

// Min and Max exist twice in C++, so a static_cast has to name the wanted overload; a bare
// &VInt2::Min would be ambiguous. Both forms share one Lua name but act differently: the method
// changes the vector it is called on and returns nothing, the static returns a new vector and
// leaves a and b alone. Rotations copies the C++ table into a new vector, so the sequence is built
// from a copy and not from the table itself.
void BindVInt2(Script::Binder& b) {
  using Script::Op;
  using Int = std::int32_t;
  // Use sqrMagnitudeLong to compare lengths: for (50000, 0), 50 world units, the square
  // 2,500,000,000 exceeds 32 bits and sqrMagnitude wraps to -1,794,967,296. Products and quotients
  // with a VFactor round halves away from zero, so a component of 5 times 1 / 2 becomes 3 and -5
  // becomes -3. One step of Rotate is clockwise: (1000, 0) becomes (0, -1000).
  b.Value<VInt2>("VInt2", "A 2-D integer vector in thousandths of a world unit.")
      .Constructor<>("(0, 0).")
      .Constructor<Int, Int>("(x, y) in thousandths.", Script::Params{"x", "y"})
      .Constructor([](const Vector2& v) { return VInt2(v); }, "From a Vector2: each component round(f * 1000).",
                   Script::Params{"v"})
      .Field("x", &VInt2::x, "The x component.")
      .Field("y", &VInt2::y, "The y component.")
      .StaticField("zero", &VInt2::zero, "(0, 0).")
      .StaticProperty("Rotations", [] { return std::vector<Int>(VInt2::Rotations.begin(), VInt2::Rotations.end()); },
                      "The four quarter-turn matrices, four entries each, as a sequence of 16.")
      .Property("vec2", [](const VInt2& v) { const Float2 f = v.vec2(); return Vector2(f.x, f.y); },
                "As a Vector2 in world units.")
      .Property("sqrMagnitude", &VInt2::sqrMagnitude, "x * x + y * y in 32 bits (wraps).")
      .Property("sqrMagnitudeLong", &VInt2::sqrMagnitudeLong, "x * x + y * y in 64 bits.")
      .Property("magnitude", &VInt2::magnitude, "The integer square root of sqrMagnitudeLong.")
      .Property("normalized", &VInt2::normalized, "A copy brought to length 1000.")
      .Method("Normalize", &VInt2::Normalize, "Brings the vector to length 1000 in place; zero stays zero.")
      .Method("Min", static_cast<void (VInt2::*)(const VInt2&)>(&VInt2::Min),
              "Takes the smaller of each component of this vector and r, in place.", Script::Params{"r"})
      .Method("Max", static_cast<void (VInt2::*)(const VInt2&)>(&VInt2::Max),
              "Takes the larger of each component of this vector and r, in place.", Script::Params{"r"})
      .Static("ClampMagnitude", &VInt2::ClampMagnitude, "v shortened to maxLength when it is longer.",
              Script::Params{"v", "maxLength"})
      .Static("Dot", &VInt2::Dot, "The dot product in 32 bits.", Script::Params{"a", "b"})
      .Static("DotLong", &VInt2::DotLong, "The dot product in 64 bits.", Script::Params{"a", "b"})
      .Static("DetLong", &VInt2::DetLong, "a.x * b.y - a.y * b.x in 64 bits.", Script::Params{"a", "b"})
      .Static("Rotate", &VInt2::Rotate, "r quarter turns: r = 1 maps (x, y) to (y, -x).", Script::Params{"v", "r"})
      .Static("Min", static_cast<VInt2 (*)(const VInt2&, const VInt2&)>(&VInt2::Min), "Componentwise minimum.",
              Script::Params{"a", "b"})
      .Static("Max", static_cast<VInt2 (*)(const VInt2&, const VInt2&)>(&VInt2::Max), "Componentwise maximum.",
              Script::Params{"a", "b"})
      .Static("FromInt3XZ", &VInt2::FromInt3XZ, "(o.x, o.z).", Script::Params{"o"})
      .Static("ToInt3XZ", &VInt2::ToInt3XZ, "(o.x, 0, o.y).", Script::Params{"o"})
      .Method("ToString", &VInt2::ToString, "\"( x, y)\".")
      .Method("Equals", &VInt2::Equals, "Whether the components are equal.", Script::Params{"other"})
      .Method("GetHashCode", &VInt2::GetHashCode, "x * 49157 + y * 98317.")
      .Operator<Op::Add>("Componentwise sum.")
      .Operator<Op::Sub>("Componentwise difference.")
      .Operator<Op::Unm>("Negates the components.")
      .Operator(Op::Mul, [](const VInt2& v, Int k) { return v * k; }, "Each component times an integer.")
      .Operator(Op::Mul, [](const VInt2& v, const VFactor& f) { return v * f; },
                "Each component times the fraction, rounded half away from zero.")
      .Operator(Op::Div, [](const VInt2& v, const VFactor& f) { return v / f; },
                "Each component divided by the fraction, rounded half away from zero.")
      .ToString(&VInt2::ToString, "\"( x, y)\".");
}

}  // namespace coil::Lua
