local N = Native
local state = 12345
local function nextInt(limit)
  state = state * 6364136223846793005 + 1442695040888963407
  return (state >> 33) % (2 * limit + 1) - limit
end
local function nextVector(limit)
  local x = nextInt(limit)
  local y = nextInt(limit)
  return N.VInt3(x, y, nextInt(limit))
end
local hash = 0xCBF29CE484222325
local function add(value)
  for byte = 0, 7 do hash = (hash ~ ((value >> (8 * byte)) & 0xFF)) * 0x100000001B3 end
end
for step = 1, 300 do
  local a = nextVector(5000)
  local b = nextVector(5000)
  local nom = nextInt(1000)
  local f = N.VFactor(nom, nextInt(999) + 1000)
  local c = N.VInt3.Cross(a, b) + a * f - b / N.VFactor(7, 3) + a * 0.37
  c:NormalizeTo(1000)
  add(c.x) add(c.y) add(c.z)
  add(N.VInt3.DotLong(a, b))
  local s, co = N.IntMath.sincos(f)
  add(s.nom) add(co.nom)
  add(N.IntMath.atan2(a.y, a.x).nom)
  add(N.IntMath.Divide(a.x * b.y, f.den))
  add(N.IntMath.SqrtLong(a.sqrMagnitudeLong))
  local r = a:RotateY(nextInt(360))
  add(r.x) add(r.z)
  local p = N.VInt2(a.x, a.z) * 3 + N.VInt2.Rotate(N.VInt2(b.x, b.y), nextInt(7))
  add(p.x) add(p.y)
  local m = (f + N.VFactor(1, 3)) * 5 - 2
  add(m.nom) add(m.den) add(m.roundInt)
  add((N.VInt(a.x) + b.y).i)
  add(37 * f)
end
return hash
