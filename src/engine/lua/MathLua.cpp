#include <cstdio>
#include <string>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace coil::Lua {
namespace {

std::string Text(float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(x), static_cast<double>(y));
  return text;
}

std::string Text(float x, float y, float z) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z));
  return text;
}

}  // namespace

void BindVectors(Script::Binder& b) {
  b.Value<Vector2>("Vector2", "A pair of floats: a position, direction or size in 2-D.")
      .Constructor<>("(0, 0).")
      .Constructor<float, float>("(x, y).")
      .Field("x", &Vector2::x, "The x component.")
      .Field("y", &Vector2::y, "The y component.")
      .Property("magnitude", &Vector2::Magnitude, "The length.")
      .Property("sqrMagnitude", &Vector2::SqrMagnitude, "The squared length.")
      .Property("normalized", &Vector2::Normalized, "The same direction with length 1 (zero stays zero).")
      .Static("Dot", &Vector2::Dot, "The dot product.")
      .Static("Distance", &Vector2::Distance, "The distance between two points.")
      .Static("Lerp", &Vector2::Lerp, "a + (b - a) * t.")
      .Operator<Script::Op::Add>("Sums the components.")
      .Operator<Script::Op::Sub>("Subtracts the components.")
      .Operator<Script::Op::Unm>("Negates the components.")
      .Operator(
          Script::Op::Mul, [](const Vector2& v, float s) { return v * s; }, "Scales by a number.")
      .Operator(
          Script::Op::Div, [](const Vector2& v, float s) { return v / s; }, "Divides by a number.")
      .ToString([](const Vector2& v) { return Text(v.x, v.y); }, "\"(x, y)\".");

  b.Value<Vector3>("Vector3", "Three floats: a position, direction, rotation or scale in 3-D.")
      .Constructor<>("(0, 0, 0).")
      .Constructor<float, float>("(x, y, 0).")
      .Constructor<float, float, float>("(x, y, z).")
      .Field("x", &Vector3::x, "The x component.")
      .Field("y", &Vector3::y, "The y component.")
      .Field("z", &Vector3::z, "The z component.")
      .Property("magnitude", &Vector3::Magnitude, "The length.")
      .Property("sqrMagnitude", &Vector3::SqrMagnitude, "The squared length.")
      .Property("normalized", &Vector3::Normalized, "The same direction with length 1 (zero stays zero).")
      .Static("Dot", &Vector3::Dot, "The dot product.")
      .Static("Cross", &Vector3::Cross, "The cross product.")
      .Static("Distance", &Vector3::Distance, "The distance between two points.")
      .Static("Lerp", &Vector3::Lerp, "a + (b - a) * t.")
      .Operator<Script::Op::Add>("Sums the components.")
      .Operator<Script::Op::Sub>("Subtracts the components.")
      .Operator<Script::Op::Unm>("Negates the components.")
      .Operator(
          Script::Op::Mul, [](const Vector3& v, float s) { return v * s; }, "Scales by a number.")
      .Operator(
          Script::Op::Div, [](const Vector3& v, float s) { return v / s; }, "Divides by a number.")
      .ToString([](const Vector3& v) { return Text(v.x, v.y, v.z); }, "\"(x, y, z)\".");
}

}  // namespace coil::Lua
