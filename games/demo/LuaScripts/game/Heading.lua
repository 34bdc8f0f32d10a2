-- game.Heading: small helpers for headings in degrees (0 along +x,
-- anticlockwise), the way the game scripts steer.

local Heading = {}

-- The same angle in (-180, 180].
function Heading.Normalize(angle)
  angle = angle % 360
  if angle > 180 then angle = angle - 360 end
  return angle
end

-- Turns from towards to by at most step degrees.
function Heading.TurnTowards(from, to, step)
  local difference = Heading.Normalize(to - from)
  if difference > step then difference = step elseif difference < -step then difference = -step end
  return Heading.Normalize(from + difference)
end

-- The heading from (x, y) to (tx, ty).
function Heading.To(x, y, tx, ty)
  return math.deg(math.atan(ty - y, tx - x))
end

-- The heading as the match simulation stores it: 0 along +y.
function Heading.ToSnakeAngle(heading)
  return heading - 90
end

return Heading
