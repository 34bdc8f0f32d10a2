#pragma once

#include <functional>
#include <vector>

namespace coil {

// A point of a picture. Pictures span -1 to 1 on both axes with +y up, so a
// sprite's heading (0 degrees points to +y) is up in the image.
struct Point {
  float x = 0;
  float y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
float Dot(Point a, Point b);
float Length(Point a);
// Turned counter-clockwise about the origin.
Point Turned(Point a, float degrees);

// Shapes are signed distance fields: negative inside, zero on the outline,
// positive outside, in picture units. Anti-aliasing, outlines and insets then
// all fall out of one number per pixel.
using DistanceField = std::function<float(Point)>;

DistanceField Disc(Point centre, float radius);
// Approximate away from the outline, exact enough on it for anti-aliasing.
DistanceField Oval(Point centre, Point radii);
DistanceField Capsule(Point from, Point to, float radius);
// Two discs joined by their common tangents: a teardrop when one is small.
DistanceField TaperedCapsule(Point from, float fromRadius, Point to, float toRadius);
DistanceField RoundedBox(Point centre, Point halfSize, float cornerRadius);
// Corners in order, either winding.
DistanceField Polygon(std::vector<Point> corners);
// The first point of the star is at `turnDegrees` from +y.
DistanceField Star(Point centre, float outerRadius, float innerRadius, int points, float turnDegrees);
// A stroke along a circle's arc, angles counter-clockwise from +x; the ends are round.
DistanceField Arc(Point centre, float radius, float fromDegrees, float toDegrees, float halfWidth);
DistanceField Ring(Point centre, float radius, float halfWidth);
// Everything on the side of the line through `point` that `inward` points to.
DistanceField HalfPlane(Point point, Point inward);

DistanceField Union(DistanceField a, DistanceField b);
DistanceField Intersection(DistanceField a, DistanceField b);
DistanceField Difference(DistanceField from, DistanceField cut);
// Grown outwards by `amount` (shrunk when negative); corners get round.
DistanceField Offset(DistanceField shape, float amount);
DistanceField Moved(DistanceField shape, Point by);

}  // namespace coil
