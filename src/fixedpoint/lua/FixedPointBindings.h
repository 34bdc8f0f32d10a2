#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The deterministic fixed-point toolkit under Native: VFactor, VInt, VInt2,
// VInt3, VRect, VLine and IntMath with IntMath.Sphere, IntMath.Sector and
// IntMath.Line, all value types. The float-vector conversions (vec2, vec3 and
// the constructors from floats) use the engine's Vector2 and Vector3, so the
// engine bindings must be in the same environment for those members.
void BindFixedPoint(Script::Binder& b);

void BindVFactor(Script::Binder& b);
void BindVInt(Script::Binder& b);
void BindVInt2(Script::Binder& b);
void BindVInt3(Script::Binder& b);
void BindVRect(Script::Binder& b);
void BindVLine(Script::Binder& b);
void BindIntMath(Script::Binder& b);

}  // namespace coil::Lua
