-- game.FoodField: the food of the match, as the scripts see it.
--
-- FoodManagerCS owns the food nodes and finds what a head eats; the scripts
-- choose the ids, kinds and places. This module keeps its own record of the
-- food it placed (id -> position and kind) in coarse buckets, so that bots
-- can look for food near them, and so that it knows how much each eaten id
-- is worth and how much food to put back.
--
-- Id ranges tell the three kinds of food apart:
--   1 ..            food placed on the map by this module
--   DROP_BASE ..    food dropped behind a boosting snake (SnakeCS.DropFood)
--   BODY_BASE ..    food a dead snake's body turned into (SnakeCS.BecomeFood)

local FoodField = class()

FoodField.DROP_BASE = 5000000
FoodField.BODY_BASE = 10000000
-- A body turns into at most one food per key node; the ring of a snake holds
-- 2048 of them, so blocks of this size never overlap.
local BODY_BLOCK = 2100

-- Template ids of the "Food" pool. Kinds of 1000 and more are body food,
-- which the snakes report through OnFoodDir.
FoodField.KINDS = {
  { id = 1, res = "Prefabs/Food/RedDot", growth = 2, weight = 34 },
  { id = 2, res = "Prefabs/Food/GoldDot", growth = 3, weight = 26 },
  { id = 3, res = "Prefabs/Food/GreenGem", growth = 4, weight = 18 },
  { id = 4, res = "Prefabs/Food/BlueGem", growth = 5, weight = 14 },
  { id = 5, res = "Prefabs/Food/VioletSpark", growth = 8, weight = 8 },
}
FoodField.BODY_KINDS = {
  { id = 1001, res = "Prefabs/Food/BodyCoral" },
  { id = 1002, res = "Prefabs/Food/BodySky" },
}
FoodField.BODY_GROWTH = 6
FoodField.DROP_KIND = 1
FoodField.DROP_GROWTH = 2

local CELL = 6

function FoodField.new(arena, random, target)
  local self = setmetatable({}, FoodField)
  self.arena = arena
  self.random = random
  self.target = target           -- how much placed food the map should hold
  self.count = 0
  self.nextId = 1
  self.nextDropId = FoodField.DROP_BASE
  self.nextBodyId = FoodField.BODY_BASE
  self.foods = {}                -- id -> { x, y, kind }
  self.columns = math.ceil(arena.width / CELL)
  self.rows = math.ceil(arena.height / CELL)
  self.cells = {}
  for i = 1, self.columns * self.rows do self.cells[i] = {} end
  self.weights, self.totalWeight = {}, 0
  for i, kind in ipairs(FoodField.KINDS) do
    self.weights[i] = kind.weight
    self.totalWeight = self.totalWeight + kind.weight
  end
  self.manager = Native.Snake.FoodManagerCS.GetInstance()
  return self
end

-- Registers the food templates with the pool, some instances made ahead.
function FoodField:RegisterTemplates()
  local perKind = math.ceil(self.target / #FoodField.KINDS * 1.2)
  for _, kind in ipairs(FoodField.KINDS) do self.manager:Reg(kind.id, kind.res, perKind) end
  for _, kind in ipairs(FoodField.BODY_KINDS) do self.manager:Reg(kind.id, kind.res, 40) end
end

function FoodField:CellIndex(x, y)
  local cx = math.min(self.columns - 1, math.max(0, math.floor(x / CELL)))
  local cy = math.min(self.rows - 1, math.max(0, math.floor(y / CELL)))
  return cx + cy * self.columns + 1
end

-- Places one food of a random kind at a random place.
function FoodField:Place()
  local index = self.random:Weighted(self.weights, self.totalWeight)
  local kind = FoodField.KINDS[index]
  local x, y = self.arena:RandomPoint(self.random, 0.8)
  local id = self.nextId
  self.nextId = id + 1
  self.manager:Add(id, kind.id, x, y, 1)
  self.foods[id] = { x = x, y = y, kind = index }
  self.cells[self:CellIndex(x, y)][id] = true
  self.count = self.count + 1
end

-- Tops the map up, a few foods per logic frame so the field refills smoothly.
function FoodField:Replenish(limit)
  local missing = math.min(limit, self.target - self.count)
  for _ = 1, missing do self:Place() end
end

-- Called for every eaten id; answers how many logic nodes it is worth.
function FoodField:Eaten(id)
  if id >= FoodField.BODY_BASE then return FoodField.BODY_GROWTH end
  if id >= FoodField.DROP_BASE then return FoodField.DROP_GROWTH end
  local food = self.foods[id]
  if food == nil then return 0 end
  self.foods[id] = nil
  self.cells[self:CellIndex(food.x, food.y)][id] = nil
  self.count = self.count - 1
  return FoodField.KINDS[food.kind].growth
end

-- The first id of a block for a dying snake's body food.
function FoodField:NextBodyBlock()
  local start = self.nextBodyId
  self.nextBodyId = start + BODY_BLOCK
  return start
end

function FoodField:NextDropId()
  local id = self.nextDropId
  self.nextDropId = id + 1
  return id
end

-- The nearest placed food within range of (x, y) that does not lie behind
-- the heading (dx, dy); nil when none. Ties go to the lower id, so the
-- answer does not depend on the order the buckets are walked in.
function FoodField:Nearest(x, y, dx, dy, range)
  local best, bestD2, bestId = nil, range * range, math.maxinteger
  local c0 = math.max(0, math.floor((x - range) / CELL))
  local c1 = math.min(self.columns - 1, math.floor((x + range) / CELL))
  local r0 = math.max(0, math.floor((y - range) / CELL))
  local r1 = math.min(self.rows - 1, math.floor((y + range) / CELL))
  for cx = c0, c1 do
    for cy = r0, r1 do
      for id in pairs(self.cells[cx + cy * self.columns + 1]) do
        local food = self.foods[id]
        local fx, fy = food.x - x, food.y - y
        local d2 = fx * fx + fy * fy
        if (d2 < bestD2 or (d2 == bestD2 and id < bestId)) and fx * dx + fy * dy > -0.3 * math.sqrt(d2) then
          best, bestD2, bestId = food, d2, id
        end
      end
    end
  end
  return best
end

return FoodField
