-- game.Random: a small deterministic random generator (xorshift32).
--
-- The match draws every random choice from generators of this kind, seeded
-- from the game's options (or --seed), so the same seed plays the same match
-- on every machine. Each bot gets a generator of its own (Fork), so what one
-- bot decides never shifts the choices of another.

local Random = {}
Random.__index = Random

local MASK = 0xFFFFFFFF

function Random.new(seed)
  local state = (math.tointeger(seed) or 0) & MASK
  -- Spread nearby seeds apart; a zero state would stay zero for ever.
  state = (state * 2654435761 + 0x9E3779B9) & MASK
  if state == 0 then state = 0x6D2B79F5 end
  local random = setmetatable({ state = state }, Random)
  for _ = 1, 4 do random:Next32() end
  return random
end

-- The next 32-bit value, 0 .. 2^32 - 1.
function Random:Next32()
  local x = self.state
  x = x ~ ((x << 13) & MASK)
  x = x ~ (x >> 17)
  x = x ~ ((x << 5) & MASK)
  self.state = x
  return x
end

-- A float in [0, 1).
function Random:Float()
  return self:Next32() / 4294967296.0
end

-- A float in [low, high).
function Random:Range(low, high)
  return low + (high - low) * self:Float()
end

-- An integer in [low, high].
function Random:Int(low, high)
  return low + self:Next32() % (high - low + 1)
end

function Random:Chance(probability)
  return self:Float() < probability
end

-- An index into weights (a list of positive numbers), chosen in proportion.
function Random:Weighted(weights, total)
  local pick = self:Float() * total
  for i, weight in ipairs(weights) do
    pick = pick - weight
    if pick < 0 then return i end
  end
  return #weights
end

-- A new generator whose sequence depends on this one's state and on salt.
function Random:Fork(salt)
  return Random.new(self:Next32() ~ (salt & MASK))
end

return Random
