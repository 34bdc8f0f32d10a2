/*
 * Gives Lua scripts the 3-D integer vector VInt3, with its constants, length measures, rotations,
 * interpolation and operators. The calculations stay in VInt3; this code chooses the C++ overload
 * behind each Lua name and converts between the engine's Vector3 and the Float3 that VInt3 works
 * with. Components are thousandths, so a script enters with a Vector3 in world units and leaves
 * through vec3. LuaFloat keeps float and integer factors apart, because the two products round
 * differently.
 */
#include <cstdint>

#include "bind/Bind.h"
#include "engine/math/Vector3.h"
#include "fixedpoint/VInt3.h"
#include "fixedpoint/lua/FixedPointBindings.h"
#include "fixedpoint/lua/LuaFloat.h"

namespace coil::Lua {
namespace {

// Copies the components only. The change from thousandths to world units has already happened in
// VInt3::vec3, so scaling here would apply it twice.
Vector3 ToVector3(const Float3& f) { return {f.x, f.y, f.z}; }

}  // namespace

// Overloaded members need a static_cast to name one signature: RotateY takes a VFactor as radians
// but an integer as degrees, and Lerp takes its weight as a fraction, a float or a separate nom
// and den. The factor's type also sets the rounding of a product. A component of 3 times the float
// 1.5 is 4.5 and goes to the even 4, while 3 times VFactor(3, 2) goes away from zero to 5.
// Division has no integer entry, so an integer divisor is handled in floats: 5 / 2 gives 2.
void BindVInt3(Script::Binder& b) {
  using Script::Op;
  using Int = std::int32_t;
  // The length properties differ in unit and number type. For (3000, 4000, 0) magnitude is 5000,
  // sqrMagnitudeLong 25,000,000, worldMagnitude 5 and safeSqrMagnitude 25, so values from
  // different properties must not be compared with each other. DivBy2, NormalizeTo and Normalize
  // change the vector itself; Normalize turns this one into (600, 800, 0) and returns 5000, not
  // the vector. DivBy2 shifts, so -3 becomes -2. Cross divides by 1000 to stay in thousandths:
  // right cross up is 1000 * 1000 / 1000 = 1000 along z, which is forward.
  b.Value<VInt3>("VInt3", "A 3-D integer vector in thousandths of a world unit.")
      .Constructor<>("(0, 0, 0).")
      .Constructor<Int, Int, Int>("(x, y, z) in thousandths.", Script::Params{"x", "y", "z"})
      .Constructor([](const Vector3& v) { return VInt3(v); }, "From a Vector3: each component round(f * 1000).",
                   Script::Params{"v"})
      .Field("x", &VInt3::x, "The x component.")
      .Field("y", &VInt3::y, "The y component.")
      .Field("z", &VInt3::z, "The z component.")
      .StaticField("Precision", &VInt3::Precision, "1000 thousandths per world unit.")
      .StaticField("FloatPrecision", &VInt3::FloatPrecision, "1000.0.")
      .StaticField("PrecisionFactor", &VInt3::PrecisionFactor, "0.001.")
      .StaticField("zero", &VInt3::zero, "(0, 0, 0).")
      .StaticField("one", &VInt3::one, "(1000, 1000, 1000).")
      .StaticField("half", &VInt3::half, "(500, 500, 500).")
      .StaticField("forward", &VInt3::forward, "(0, 0, 1000).")
      .StaticField("up", &VInt3::up, "(0, 1000, 0).")
      .StaticField("right", &VInt3::right, "(1000, 0, 0).")
      .Property("vec3", [](const VInt3& v) { return ToVector3(v.vec3()); }, "As a Vector3 in world units.")
      .Property("xz", &VInt3::xz, "VInt2(x, z).")
      .Property("magnitude", &VInt3::magnitude, "The integer square root of sqrMagnitudeLong.")
      .Property("costMagnitude", &VInt3::costMagnitude, "The same as magnitude.")
      .Property("magnitude2D", &VInt3::magnitude2D, "The integer length in the XZ plane.")
      .Property("sqrMagnitudeLong", &VInt3::sqrMagnitudeLong, "x * x + y * y + z * z in 64 bits.")
      .Property("sqrMagnitudeLong2D", &VInt3::sqrMagnitudeLong2D, "x * x + z * z in 64 bits.")
      .Property("unsafeSqrMagnitude", &VInt3::unsafeSqrMagnitude, "x * x + y * y + z * z in 32 bits (wraps).")
      .Property("sqrMagnitude", &VInt3::sqrMagnitude, "x * x + y * y + z * z as a double.")
      .Property("worldMagnitude", &VInt3::worldMagnitude, "The length in world units, through doubles.")
      .Property("safeMagnitude", &VInt3::safeMagnitude, "The length in thousandths, through doubles.")
      .Property("safeSqrMagnitude", &VInt3::safeSqrMagnitude, "The squared length in world units, in floats.")
      .Property("abs", &VInt3::abs, "The componentwise absolute value.")
      .Method("DivBy2", &VInt3::DivBy2, "Halves each component (arithmetic shift) in place; returns the result.")
      .Method("Normal2D", &VInt3::Normal2D, "(z, y, -x).")
      .Method("XZSqrMagnitude", &VInt3::XZSqrMagnitude, "The squared distance to rhs in the XZ plane.",
              Script::Params{"rhs"})
      .Method("IsEqualXZ", &VInt3::IsEqualXZ, "Whether x and z equal those of rhs.", Script::Params{"rhs"})
      .Method("NormalizeTo", &VInt3::NormalizeTo, "Brings the vector to length m in place; returns the result.",
              Script::Params{"m"})
      .Method("Normalize", &VInt3::Normalize, "Brings the vector to length 1000 in place; returns the old length.")
      .Method("RotateY", static_cast<VInt3 (VInt3::*)(const VFactor&) const>(&VInt3::RotateY),
              "Turned by radians about the y axis, in the XZ plane, at length 1000.", Script::Params{"radians"})
      .Method("RotateY", static_cast<VInt3 (VInt3::*)(Int) const>(&VInt3::RotateY),
              "Turned by whole degrees about the y axis, in the XZ plane, at length 1000.", Script::Params{"degree"})
      .Static("Dot", &VInt3::Dot, "The dot product in 32 bits.", Script::Params{"a", "b"})
      .Static("DotLong", &VInt3::DotLong, "The dot product in 64 bits.", Script::Params{"a", "b"})
      .Static("DotXZLong", &VInt3::DotXZLong, "a.x * b.x + a.z * b.z in 64 bits.", Script::Params{"a", "b"})
      .Static("Cross", &VInt3::Cross, "The cross product, each term divided by 1000.", Script::Params{"a", "b"})
      .Static("Angle", &VInt3::Angle, "The angle between a and b in radians, through doubles.",
              Script::Params{"a", "b"})
      .Static("AngleInt", &VInt3::AngleInt, "The angle between a and b from the acos table; an error for zero vectors.",
              Script::Params{"a", "b"})
      .Static("MoveTowards", &VInt3::MoveTowards, "from moved at most dt towards to.",
              Script::Params{"from", "to", "dt"})
      .Static("Lerp", static_cast<VInt3 (*)(const VInt3&, const VInt3&, const VFactor&)>(&VInt3::Lerp),
              "a + (b - a) * f.", Script::Params{"a", "b", "f"})
      .Static("Lerp", static_cast<VInt3 (*)(const VInt3&, const VInt3&, float)>(&VInt3::Lerp),
              "round(a * (1 - f)) + round(b * f), in floats.", Script::Params{"a", "b", "f"})
      .Static("Lerp", static_cast<VInt3 (*)(const VInt3&, const VInt3&, Int, Int)>(&VInt3::Lerp),
              "a + (b - a) * nom / den.", Script::Params{"a", "b", "nom", "den"})
      .Static("VecRotationMatrix", &VInt3::VecRotationMatrix,
              "v turned clockwise by whole degrees in the XY plane, at length 1000.", Script::Params{"v", "degree"})
      .Static("GetNewDirInXYByLimitDegree", &VInt3::GetNewDirInXYByLimitDegree,
              "b when within degree of a; otherwise a turned by degree towards b (XY plane, length 1000).",
              Script::Params{"a", "b", "degree"})
      .Method("ToString", &VInt3::ToString, "\"( x, y, z)\".")
      .Method("Equals", &VInt3::Equals, "Whether the components are equal.", Script::Params{"other"})
      .Method("GetHashCode", &VInt3::GetHashCode, "The spatial hash of the components.")
      .Operator<Op::Add>("Componentwise sum.")
      .Operator<Op::Sub>("Componentwise difference.")
      .Operator<Op::Unm>("Negates the components.")
      // Floats before integers: an integer takes the integer product, a float the rounded one.
      .Operator(Op::Mul, [](const VInt3& v, LuaFloat d) { return v * d.value; },
                "Each component times a float, rounded to nearest (ties to even).")
      .Operator(Op::Mul, [](const VInt3& v, Int k) { return v * k; }, "Each component times an integer (wraps).")
      .Operator(Op::Mul, [](const VInt3& v, const VInt3& w) { return v * w; }, "Componentwise product.")
      .Operator(Op::Mul, [](const VInt3& v, const Vector3& w) { return v * Float3{w.x, w.y, w.z}; },
                "Each component times that of a Vector3, rounded to nearest (ties to even).")
      .Operator(Op::Mul, [](const VInt3& v, const VFactor& f) { return v * f; },
                "Each component times the fraction, rounded half away from zero.")
      .Operator(Op::Div, [](const VInt3& v, float f) { return v / f; },
                "Each component divided by a number in floats, rounded to nearest (ties to even).")
      .Operator(Op::Div, [](const VInt3& v, const VFactor& f) { return v / f; },
                "Each component divided by the fraction, rounded half away from zero.")
      .ToString(&VInt3::ToString, "\"( x, y, z)\".");
}

}  // namespace coil::Lua
