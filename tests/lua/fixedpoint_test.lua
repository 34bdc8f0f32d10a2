-- Fixed-point maths as game scripts use it for deterministic movement:
-- rounding, vectors, angles and the geometric tests, with the values every
-- client must compute alike.
local VFactor, VInt, VInt2, VInt3, VRect, IntMath = Native.VFactor, Native.VInt, Native.VInt2, Native.VInt3,
  Native.VRect, Native.IntMath

-- Rounded division: to nearest, halves away from zero, in 64 bits.
for _, case in ipairs({
  { 7, 2, 4 }, { -7, 2, -4 }, { 5, 3, 2 }, { -5, 3, -2 }, { 1, 3, 0 }, { 1 << 40, 3, 366503875925 },
}) do
  local a, b, want = case[1], case[2], case[3]
  assert(IntMath.Divide(a, b) == want, ("Divide(%d, %d) = %d, not %d"):format(a, b, IntMath.Divide(a, b), want))
end
assert(IntMath.Sqrt(1000000) == 1000 and IntMath.SqrtLong(1 << 62) == 1 << 31, "integer square roots")
assert(IntMath.Clamp(12, 0, 10) == 10 and IntMath.Clamp(-1, 0, 10) == 0, "Clamp")

-- Fractions are kept as written, compared by value.
local third = VFactor(1, 3)
assert(third == VFactor(2, 6) and third < VFactor(1, 2) and third > 0, "fractions compare by value")
assert((third + 1).nom == 4 and (third + 1).den == 3, "adding an integer keeps the denominator")
assert(300 * third == 100 and VFactor(7, 2).roundInt == 4, "integer times a fraction rounds")
local ok, err = pcall(function() return VFactor(1, 0).roundInt end)
assert(not ok and tostring(err):find("division by zero"), tostring(err))

-- Lengths: integers are thousandths, floats world units.
assert(VInt(2).i == 2 and VInt(2.0).i == 2000, "VInt from an integer and from a float")

-- Vectors are values: what comes out of native code is a copy.
local zero = VInt3.zero
zero.x = 5
assert(VInt3.zero.x == 0, "changing a copy leaves the constant alone")
local v = VInt3(3000, 0, 4000)
assert(v.magnitude == 5000 and v.sqrMagnitudeLong == 25000000, "magnitude of (3, 0, 4)")
local unit = VInt3(3000, 0, 4000)
unit:NormalizeTo(1000)
assert(unit == VInt3(600, 0, 800), "NormalizeTo: " .. tostring(unit))
assert(VInt3.Cross(VInt3.right, VInt3.up) == VInt3.forward, "right x up is forward, in thousandths")
assert(VInt3.Dot(VInt3(1, 2, 3), VInt3(4, 5, 6)) == 32, "Dot")
assert(VInt2(3, 4) * 2 == VInt2(6, 8) and -VInt2(1, -1) == VInt2(-1, 1), "VInt2 operators")

-- Angles from the tables: a quarter turn, and the direction back from atan2.
local s, c = IntMath.sincos(VFactor.halfpi)
assert(math.abs(s.single - 1) < 1e-3 and math.abs(c.single) < 1e-3, ("sincos(pi/2) = %g, %g"):format(s.single, c.single))
local angle = IntMath.atan2(1000, 0)
assert(math.abs(angle.single - math.pi / 2) < 1e-3, "atan2 straight up: " .. angle.single)
local turned = VInt3(1000, 0, 0):RotateY(90)
assert(math.abs(turned.x) <= 1 and math.abs(math.abs(turned.z) - 1000) <= 1, "RotateY by 90: " .. tostring(turned))

-- Geometry: points in polygons, crossing segments, rectangles.
local square = { VInt2(0, 0), VInt2(1000, 0), VInt2(1000, 1000), VInt2(0, 1000) }
assert(IntMath.PointInPolygon(VInt2(500, 500), square), "inside the square")
assert(not IntMath.PointInPolygon(VInt2(1500, 500), square), "outside the square")
assert(not IntMath.PointInPolygon(VInt2(500, 500), nil), "no polygon holds nothing")
local hit, at = IntMath.IntersectSegment(VInt2(0, 0), VInt2(1000, 1000), VInt2(0, 1000), VInt2(1000, -1000))
assert(hit and at == VInt2(500, 500), "crossing diagonals meet at the centre: " .. tostring(at))
local rect = VRect(0, 0, 100, 50)
assert(rect:Contains(VInt2(100, 50)) == false and rect:Contains(VInt2(99, 49)), "Contains is half-open")
assert(rect:Overlaps(VRect(90, 40, 20, 20)) and not rect:Overlaps(VRect(100, 0, 5, 5)), "Overlaps")
assert(rect.center == VInt2(50, 25), "centre")
