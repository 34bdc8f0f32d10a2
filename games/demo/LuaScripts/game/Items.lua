-- game.Items: pick-ups on the map and what they do.
--
-- ItemManagerCS holds the item nodes and tells every snake, each logic frame,
-- which items its head touches (OnCollide with the item's id negated). The
-- scripts decide the rest: this module places items, takes them away with
-- their pick-up animation, and starts their effect on the taker.
--
-- Each kind has a bit of its own in the item mask; every snake is made with
-- the mask ALL_KINDS, so every snake can take every item.

local Items = class()

Items.ALL_KINDS = 15
Items.KINDS = {
  { id = 1, res = "Prefabs/Item/Magnet", mask = 1, effect = "magnet", seconds = 6 },
  { id = 2, res = "Prefabs/Item/Star", mask = 2, effect = "star", growth = 30 },
  { id = 3, res = "Prefabs/Item/Shield", mask = 4, effect = "shield", seconds = 5 },
  { id = 4, res = "Prefabs/Item/Speed", mask = 8, effect = "speed", seconds = 4 },
}
local SIZE = 1.1
local FLOAT_RADIUS = 0.12   -- items bob on a small circle

function Items.new(arena, random, target)
  local self = setmetatable({}, Items)
  self.arena = arena
  self.random = random
  self.target = target
  self.nextId = 1
  self.live = {}     -- list of { id, kind, x, y, phase, item }
  self.manager = Native.Snake.ItemManagerCS.GetInstance()
  return self
end

function Items:RegisterTemplates()
  for _, kind in ipairs(Items.KINDS) do self.manager:Reg(kind.id, kind.res, 3) end
end

function Items:Place()
  local kindIndex = self.random:Int(1, #Items.KINDS)
  local kind = Items.KINDS[kindIndex]
  local x, y = self.arena:RandomPoint(self.random, 3)
  local id = self.nextId
  self.nextId = id + 1
  -- Animation type 0: "die" on the node when taken (the node goes straight
  -- back to the pool when it has no such animation).
  local item = self.manager:Add(id, kind.id, x, y, SIZE, kind.mask, 0)
  item:MoveTo(x, y)
  self.live[#self.live + 1] = { id = id, kind = kindIndex, x = x, y = y, phase = self.random:Range(0, 6.283), item = item }
end

-- Keeps target items on the map, adding at most one per call.
function Items:Replenish()
  if #self.live < self.target then self:Place() end
end

-- Lets the items bob. ItemCS places its node from pos every rendered frame,
-- and the snakes touch an item where its node is; the node is placed here
-- too, so that what a logic frame finds does not depend on how many
-- rendered frames came between (an online client catching up runs many
-- logic frames in one).
function Items:Float(frame)
  for _, entry in ipairs(self.live) do
    local a = entry.phase + frame * 0.06
    local x, y = entry.x + FLOAT_RADIUS * math.cos(a), entry.y + FLOAT_RADIUS * math.sin(a)
    entry.item:MoveTo(x, y)
    entry.item.node.localPosition = Native.Vector3(x, y, 0)
  end
end

-- A snake whose head is at (headX, headY) took item id (reported to it as
-- OnCollide(-id)). Answers the item's kind, or nil when it is already gone.
function Items:Take(id, headX, headY)
  for i, entry in ipairs(self.live) do
    if entry.id == id then
      table.remove(self.live, i)
      self.manager:RemoveAndPlayAnimation(id, headX, headY)
      return Items.KINDS[entry.kind]
    end
  end
  return nil
end

return Items
