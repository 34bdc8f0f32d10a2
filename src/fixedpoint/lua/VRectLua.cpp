/*
 * Gives Lua scripts the integer rectangle VRect. Corner, size, edges and centre are all registered
 * as getter and setter pairs on the same rectangle, so writing one property changes what others
 * read. A width or height may be negative; OrderMinMax and the allowInverse overloads are there
 * for such rectangles.
 */
#include <cstdint>

#include "bind/Bind.h"
#include "fixedpoint/VRect.h"
#include "fixedpoint/lua/FixedPointBindings.h"

namespace coil::Lua {

// Contains and Overlaps are overloaded in C++, so each static_cast names one signature and the Lua
// name gathers them all. A VInt3 point is tested by x and y and its z is ignored, unlike the XZ
// plane that VInt2.FromInt3XZ uses. The copy constructor matters in Lua, where plain assignment of
// an object shares it: VRect(r) gives a rectangle that can be changed without touching r.
void BindVRect(Script::Binder& b) {
  using Int = std::int32_t;
  // Setting a near edge resizes: with x = 2 and width = 10, xMin = 4 keeps the far edge at 12 and
  // leaves a width of 8. The extent is half open, so (0, 0, 10, 10) contains (0, 0) but not (10,
  // 0). OrderMinMax turns (10, 0, -4, 5) into (6, 0, 4, 5). The centre halves by shifting, which
  // rounds down: a width of 5 adds 2, one of -5 adds -3.
  b.Value<VRect>("VRect", "An integer rectangle with its corner at (x, y) and a half-open extent.")
      .Constructor<>("(0, 0, 0, 0).")
      .Constructor<Int, Int, Int, Int>("(left, top, width, height).", Script::Params{"left", "top", "width", "height"})
      .Constructor<const VRect&>("A copy of source.", Script::Params{"source"})
      .Static("MinMaxRect", &VRect::MinMaxRect, "(left, top, right - left, bottom - top).",
              Script::Params{"left", "top", "right", "bottom"})
      .Static("OrderMinMax", &VRect::OrderMinMax, "The same area with the corner at the smaller edges.",
              Script::Params{"rect"})
      .Method("Set", &VRect::Set, "Sets left, top, width and height.", Script::Params{"left", "top", "width", "height"})
      .Property("x", &VRect::x, &VRect::setX, "The corner's x.")
      .Property("y", &VRect::y, &VRect::setY, "The corner's y.")
      .Property("width", &VRect::width, &VRect::setWidth, "The width; may be negative until ordered.")
      .Property("height", &VRect::height, &VRect::setHeight, "The height; may be negative until ordered.")
      .Property("position", &VRect::position, &VRect::setPosition, "The corner (x, y).")
      .Property("size", &VRect::size, &VRect::setSize, "(width, height).")
      .Property("xMin", &VRect::xMin, &VRect::setXMin, "The near x edge; setting it keeps the far edge.")
      .Property("yMin", &VRect::yMin, &VRect::setYMin, "The near y edge; setting it keeps the far edge.")
      .Property("xMax", &VRect::xMax, &VRect::setXMax, "The far x edge; setting it changes the width.")
      .Property("yMax", &VRect::yMax, &VRect::setYMax, "The far y edge; setting it changes the height.")
      .Property("min", &VRect::min, &VRect::setMin, "(xMin, yMin).")
      .Property("max", &VRect::max, &VRect::setMax, "(xMax, yMax).")
      .Property("center", &VRect::center, &VRect::setCenter, "(x + width / 2, y + height / 2), halves by shifts.")
      .Method("Contains", static_cast<bool (VRect::*)(const VInt2&) const>(&VRect::Contains),
              "Whether the point lies inside (the far edges excluded).", Script::Params{"point"})
      .Method("Contains", static_cast<bool (VRect::*)(const VInt3&) const>(&VRect::Contains),
              "Whether the point's x and y lie inside.", Script::Params{"point"})
      .Method("Contains", static_cast<bool (VRect::*)(const VInt3&, bool) const>(&VRect::Contains),
              "As Contains; with allowInverse an axis of negative size counts from its far edge.",
              Script::Params{"point", "allowInverse"})
      .Method("Overlaps", static_cast<bool (VRect::*)(const VRect&) const>(&VRect::Overlaps),
              "Whether the rectangles share an area.", Script::Params{"other"})
      .Method("Overlaps", static_cast<bool (VRect::*)(const VRect&, bool) const>(&VRect::Overlaps),
              "As Overlaps; with allowInverse both are ordered first.", Script::Params{"other", "allowInverse"})
      .Method("ToString", &VRect::ToString, "\"(x:x, y:y, width:w, height:h)\".")
      .Method("Equals", &VRect::Equals, "Whether all four fields are equal.", Script::Params{"other"})
      .Method("GetHashCode", &VRect::GetHashCode, "The hash of the four fields.")
      .ToString(&VRect::ToString, "\"(x:x, y:y, width:w, height:h)\".");
}

}  // namespace coil::Lua
