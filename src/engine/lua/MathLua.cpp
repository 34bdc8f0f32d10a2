/*
 * Gives Lua scripts the engine's math types: vectors, colours, rectangles, rotations, rays and
 * boxes. Each registration chains constructors, members, operators and a ToString onto the binder,
 * and the chains share no state. The ToString lambdas go through the Text helpers, so numbers look
 * the same in every type. Where C++ overloads a function or mixes operand types, a cast or a
 * lambda states which signature is meant.
 */
#include <cstdio>
#include <optional>
#include <string>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace coil::Lua {
namespace {

// %g prints six significant digits and drops trailing zeros, so 1.5 and 2 give "(1.5, 2)" but
// 1234567 gives "1.23457e+06". The text is for display and can't restore the exact float. A float
// takes at most 12 characters this way, as in "-1.17549e-38", so two of them with the punctuation
// need 28 plus the terminator, well within 64.
std::string Text(float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(x), static_cast<double>(y));
  return text;
}

// Three numbers of 12 characters and six of punctuation make 42, plus the terminator, which leaves
// room in 96. Overload resolution picks this form by argument count.
std::string Text(float x, float y, float z) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z));
  // The return builds a std::string from the local array, so the caller gets its own copy and no
  // pointer into this stack frame escapes.
  return text;
}

// The format must hold exactly four conversions that take a double, such as %g, because snprintf
// can't check its arguments at run time and a mismatch is undefined behaviour. The callers here
// pass literals. The longest, the rectangle's, has 25 fixed characters, so with four 12-character
// numbers it needs 73 plus the terminator. A longer format must still fit 128, or snprintf cuts
// the text short.
std::string Text(const char* format, float a, float b, float c, float d) {
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<double>(a), static_cast<double>(b), static_cast<double>(c),
                static_cast<double>(d));
  return text;
}

}  // namespace

// Both vector types offer the same set of operations, apart from Cross, which exists in 3-D alone.
// A change to one chain usually needs its twin in the other to keep scripts consistent.
void BindVectors(Script::Binder& b) {
  // Add, Sub and Unm are requested by tag because their operands are all vectors. Mul and Div mix
  // a vector with a number, so a lambda spells out the operand types, with the vector first.
  // Magnitude, sqrMagnitude and normalized have no setter; a script changes length by writing x
  // and y.
  b.Value<Vector2>("Vector2", "A pair of floats: a position, direction or size in 2-D.")
      .Constructor<>("(0, 0).")
      .Constructor<float, float>("(x, y).", Script::Params{"x", "y"})
      .Field("x", &Vector2::x, "The x component.")
      .Field("y", &Vector2::y, "The y component.")
      .Property("magnitude", &Vector2::Magnitude, "The length.")
      .Property("sqrMagnitude", &Vector2::SqrMagnitude, "The squared length.")
      .Property("normalized", &Vector2::Normalized, "The same direction with length 1 (zero stays zero).")
      .Static("Dot", &Vector2::Dot, "The dot product.", Script::Params{"a", "b"})
      .Static("Distance", &Vector2::Distance, "The distance between two points.", Script::Params{"a", "b"})
      .Static("Lerp", &Vector2::Lerp, "a + (b - a) * t.", Script::Params{"a", "b", "t"})
      .Operator<Script::Op::Add>("Sums the components.")
      .Operator<Script::Op::Sub>("Subtracts the components.")
      .Operator<Script::Op::Unm>("Negates the components.")
      .Operator(
          Script::Op::Mul, [](const Vector2& v, float s) { return v * s; }, "Scales by a number.")
      .Operator(
          Script::Op::Div, [](const Vector2& v, float s) { return v / s; }, "Divides by a number.")
      .ToString([](const Vector2& v) { return Text(v.x, v.y); }, "\"(x, y)\".");

  // The three constructors differ in argument count, so Vector3(1, 2) can be told from Vector3(1,
  // 2, 3) and prints as "(1, 2, 0)". The two-argument form lets a script working in 2-D leave out
  // z.
  b.Value<Vector3>("Vector3", "Three floats: a position, direction, rotation or scale in 3-D.")
      .Constructor<>("(0, 0, 0).")
      .Constructor<float, float>("(x, y, 0).", Script::Params{"x", "y"})
      .Constructor<float, float, float>("(x, y, z).", Script::Params{"x", "y", "z"})
      .Field("x", &Vector3::x, "The x component.")
      .Field("y", &Vector3::y, "The y component.")
      .Field("z", &Vector3::z, "The z component.")
      .Property("magnitude", &Vector3::Magnitude, "The length.")
      .Property("sqrMagnitude", &Vector3::SqrMagnitude, "The squared length.")
      .Property("normalized", &Vector3::Normalized, "The same direction with length 1 (zero stays zero).")
      .Static("Dot", &Vector3::Dot, "The dot product.", Script::Params{"a", "b"})
      .Static("Cross", &Vector3::Cross, "The cross product.", Script::Params{"a", "b"})
      .Static("Distance", &Vector3::Distance, "The distance between two points.", Script::Params{"a", "b"})
      .Static("Lerp", &Vector3::Lerp, "a + (b - a) * t.", Script::Params{"a", "b", "t"})
      .Operator<Script::Op::Add>("Sums the components.")
      .Operator<Script::Op::Sub>("Subtracts the components.")
      .Operator<Script::Op::Unm>("Negates the components.")
      .Operator(
          Script::Op::Mul, [](const Vector3& v, float s) { return v * s; }, "Scales by a number.")
      .Operator(
          Script::Op::Div, [](const Vector3& v, float s) { return v / s; }, "Divides by a number.")
      .ToString([](const Vector3& v) { return Text(v.x, v.y, v.z); }, "\"(x, y, z)\".");
}

// Several of these types use vectors in their signatures, such as Rect's corners, the quaternion's
// axis and the ray's origin, so scripts need the vector types bound as well to use those members.
void BindEngineValueTypes(Script::Binder& b) {
  // Mul is registered twice and told apart by the right operand: a colour multiplies channel by
  // channel, a number scales all four. The number form includes alpha, so opaque white times 0.5
  // prints as "RGBA(0.5, 0.5, 0.5, 0.5)"; a script that wants to darken without fading must set
  // alpha back afterwards.
  b.Value<Color>("Color", "A colour with float channels, nominally 0 to 1.")
      .Constructor<>("Opaque black (0, 0, 0, 1).")
      .Constructor<float, float, float>("(r, g, b) with alpha 1.", Script::Params{"r", "g", "b"})
      .Constructor<float, float, float, float>("(r, g, b, a).", Script::Params{"r", "g", "b", "a"})
      .Field("r", &Color::r, "Red.")
      .Field("g", &Color::g, "Green.")
      .Field("b", &Color::b, "Blue.")
      .Field("a", &Color::a, "Alpha.")
      .StaticProperty("white", &Color::White, "(1, 1, 1, 1).")
      .StaticProperty("black", &Color::Black, "(0, 0, 0, 1).")
      .StaticProperty("clear", &Color::Clear, "(0, 0, 0, 0).")
      .StaticProperty("red", &Color::Red, "(1, 0, 0, 1).")
      .StaticProperty("green", &Color::Green, "(0, 1, 0, 1).")
      .StaticProperty("blue", &Color::Blue, "(0, 0, 1, 1).")
      .Static("Lerp", &Color::Lerp, "a + (b - a) * t, channel by channel.", Script::Params{"a", "b", "t"})
      .Operator<Script::Op::Add>("Sums the channels.")
      .Operator<Script::Op::Sub>("Subtracts the channels.")
      .Operator<Script::Op::Mul>("Multiplies the channels.")
      .Operator(
          Script::Op::Mul, [](const Color& c, float s) { return c * s; }, "Scales every channel.")
      .ToString([](const Color& c) { return Text("RGBA(%g, %g, %g, %g)", c.r, c.g, c.b, c.a); },
                "\"RGBA(r, g, b, a)\".");

  // The constructor takes a corner and a size, while MinMaxRect takes two corners. Rect(1, 2, 3,
  // 4) reaches to (4, 6), and MinMaxRect(1, 2, 4, 6) describes the same area, but Rect(1, 2, 4, 6)
  // would reach to (5, 8). Scripts write x, y, width and height; the derived corners, size and
  // centre are read-only, including xMin and yMin, which read the same values as x and y.
  b.Value<Rect>("Rect", "An axis-aligned rectangle: its minimum corner and its size.")
      .Constructor<>("(0, 0, 0, 0).")
      .Constructor<float, float, float, float>("(x, y, width, height).", Script::Params{"x", "y", "width", "height"})
      .Static("MinMaxRect", &Rect::MinMax, "The rectangle from (xMin, yMin) to (xMax, yMax).",
              Script::Params{"xMin", "yMin", "xMax", "yMax"})
      .Field("x", &Rect::x, "Minimum x.")
      .Field("y", &Rect::y, "Minimum y.")
      .Field("width", &Rect::width, "Width.")
      .Field("height", &Rect::height, "Height.")
      .Property("xMin", &Rect::XMin, "Minimum x.")
      .Property("yMin", &Rect::YMin, "Minimum y.")
      .Property("xMax", &Rect::XMax, "x + width.")
      .Property("yMax", &Rect::YMax, "y + height.")
      .Property("min", &Rect::Min, "The minimum corner.")
      .Property("max", &Rect::Max, "The maximum corner.")
      .Property("size", &Rect::Size, "(width, height).")
      .Property("center", &Rect::Center, "The centre point.")
      .Method("Contains", &Rect::Contains, "Whether the point lies inside, edges included.", Script::Params{"p"})
      .Method("Overlaps", &Rect::Overlaps, "Whether the two rectangles share an area.", Script::Params{"o"})
      .ToString([](const Rect& r) { return Text("(x:%g, y:%g, width:%g, height:%g)", r.x, r.y, r.width, r.height); },
                "\"(x:.., y:.., width:.., height:..)\".");

  // Euler has two C++ overloads, so its plain address would be ambiguous; each static_cast picks
  // one, and both share a script name. Multiplication isn't commutative: a * b turns by b first,
  // then by a. The components are open fields, so a script can leave the rotation with a length
  // other than 1 and needs normalized to get a unit one back. ToString prints w last, so the
  // identity reads "(0, 0, 0, 1)".
  b.Value<Quaternion>("Quaternion", "A rotation; Euler angles are degrees applied about z, then x, then y.")
      .Constructor<>("The identity rotation.")
      .Constructor<float, float, float, float>("(x, y, z, w).", Script::Params{"x", "y", "z", "w"})
      .Field("x", &Quaternion::x, "The x component.")
      .Field("y", &Quaternion::y, "The y component.")
      .Field("z", &Quaternion::z, "The z component.")
      .Field("w", &Quaternion::w, "The w component.")
      .StaticProperty("identity", &Quaternion::Identity, "No rotation.")
      .Static("Euler", static_cast<Quaternion (*)(const Vector3&)>(&Quaternion::Euler),
              "The rotation of Euler angles in degrees.", Script::Params{"degrees"})
      .Static("Euler", static_cast<Quaternion (*)(float, float, float)>(&Quaternion::Euler),
              "The rotation of Euler angles x, y, z in degrees.", Script::Params{"xDegrees", "yDegrees", "zDegrees"})
      .Static("AngleAxis", &Quaternion::AngleAxis, "A rotation of degrees about an axis.",
              Script::Params{"degrees", "axis"})
      .Static("Dot", &Quaternion::Dot, "The dot product.", Script::Params{"a", "b"})
      .Static("Angle", &Quaternion::Angle, "The angle in degrees between two rotations.", Script::Params{"a", "b"})
      .Static("Slerp", &Quaternion::Slerp, "Spherical interpolation from a to b by t.", Script::Params{"a", "b", "t"})
      .Property("eulerAngles", &Quaternion::ToEuler, "Euler angles in degrees, each in [0, 360).")
      .Property("normalized", &Quaternion::Normalized, "The same rotation with length 1.")
      .Method("Inverse", &Quaternion::Inverse, "The opposite rotation.")
      .Operator<Script::Op::Mul>("Combines two rotations (the right one first).")
      .Operator(
          Script::Op::Mul, [](const Quaternion& q, const Vector3& v) { return q * v; }, "Rotates a vector.")
      .ToString([](const Quaternion& q) { return Text("(%g, %g, %g, %g)", q.x, q.y, q.z, q.w); }, "\"(x, y, z, w)\".");
  // Origin and direction go through accessors instead of fields because the direction has to keep
  // length 1. Setting it to (0, 0, 2) reads back as (0, 0, 1), so GetPoint(3) from the origin
  // gives (0, 0, 3) and its argument is a true distance.
  b.Value<Ray>("Ray", "A half-line: an origin and a direction of length 1.")
      .Constructor<>("From (0, 0, 0) along +z.")
      .Constructor<const Vector3&, const Vector3&>("From origin along direction (normalised).",
                                                   Script::Params{"origin", "direction"})
      .Property("origin", &Ray::Origin, &Ray::SetOrigin, "Where the ray starts.")
      .Property("direction", &Ray::Direction, &Ray::SetDirection, "The direction; set values are normalised.")
      .Method("GetPoint", &Ray::GetPoint, "The point at a distance along the ray.", Script::Params{"distance"})
      .ToString(
          [](const Ray& r) {
            // Text returns a std::string, which makes each + a string concatenation rather than
            // pointer arithmetic on the literal. A default ray gives "Origin: (0, 0, 0), Dir: (0,
            // 0, 1)".
            return "Origin: " + Text(r.Origin().x, r.Origin().y, r.Origin().z) +
                   ", Dir: " + Text(r.Direction().x, r.Direction().y, r.Direction().z);
          },
          "\"Origin: (x, y, z), Dir: (x, y, z)\".");

  // The constructor and the size property take full lengths, while the extents field holds halves.
  // A box built with centre (0, 0, 0) and size (2, 2, 2) has extents (1, 1, 1) and runs from -1 to
  // 1 on each axis; writing 2 into extents instead would double it. Encapsulate is overloaded for
  // a point and a box, so each registration needs a cast to name its overload.
  b.Value<Bounds>("Bounds", "An axis-aligned box: its centre and its extents (half its size).")
      .Constructor<>("An empty box at the origin.")
      .Constructor<const Vector3&, const Vector3&>("The box of a centre and a size.", Script::Params{"center", "size"})
      .Field("center", &Bounds::center, "The centre.")
      .Field("extents", &Bounds::extents, "Half the size.")
      .Property("size", &Bounds::Size, &Bounds::SetSize, "The size on each axis.")
      .Property("min", &Bounds::Min, "center - extents.")
      .Property("max", &Bounds::Max, "center + extents.")
      .Method("SetMinMax", &Bounds::SetMinMax, "Makes the box span from min to max.", Script::Params{"min", "max"})
      .Method("Contains", &Bounds::Contains, "Whether the point lies inside, faces included.", Script::Params{"p"})
      .Method("Intersects", &Bounds::Intersects, "Whether the boxes overlap or touch.", Script::Params{"o"})
      .Method("Encapsulate", static_cast<void (Bounds::*)(const Vector3&)>(&Bounds::Encapsulate),
              "Grows the box to take the point in.", Script::Params{"p"})
      .Method("Encapsulate", static_cast<void (Bounds::*)(const Bounds&)>(&Bounds::Encapsulate),
              "Grows the box to take the other box in.", Script::Params{"o"})
      .Method("Expand", &Bounds::Expand, "Grows the size by an amount on every axis.", Script::Params{"amount"})
      .Method("ClosestPoint", &Bounds::ClosestPoint, "The point of the box nearest the point given.",
              Script::Params{"p"})
      .Method("SqrDistance", &Bounds::SqrDistance, "The squared distance from the point to the box (0 inside).",
              Script::Params{"p"})
      .Method(
          "IntersectRay",
          [](const Bounds& bounds, const Ray& ray, float& distance) {
            // The optional is split into two script results, the hit flag and the distance. Out<2>
            // marks the distance parameter as a result, which is why Params names just the ray.
            // For a box of size 2 at the origin and a ray from (0, 0, -5) along +z, the script
            // receives true and 4.
            const std::optional<float> hit = bounds.IntersectRay(ray);
            // A miss also reports 0, the same number as a ray that starts inside, so a script must
            // test the flag before it uses the distance.
            distance = hit.value_or(0.0f);
            return hit.has_value();
          },
          "Whether the ray hits the box, and the distance to where it enters (0 from inside): "
          "local hit, distance = bounds:IntersectRay(ray).",
          Script::Out<2>{}, Script::Params{"ray"})
      .ToString(
          [](const Bounds& v) {
            // Prints the stored halves, not the size: a box of size (2, 4, 6) at the origin gives
            // "Center: (0, 0, 0), Extents: (1, 2, 3)".
            return "Center: " + Text(v.center.x, v.center.y, v.center.z) +
                   ", Extents: " + Text(v.extents.x, v.extents.y, v.extents.z);
          },
          "\"Center: (x, y, z), Extents: (x, y, z)\".");
}

}  // namespace coil::Lua
