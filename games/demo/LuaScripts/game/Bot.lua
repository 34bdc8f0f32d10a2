-- game.Bot: the steering of a computer-controlled snake.
--
-- Each logic frame the match asks the brain for a heading and whether to
-- boost. A bot wanders, goes for the nearest food ahead of it, hurries to
-- where a snake just died (its body turned into food there), keeps clear of
-- the map's edge, and turns away when its snake reports an obstacle ahead
-- (OnTriggerObstacle). Its skill is the chance that it reacts to such a
-- report at all, so careless bots do run into others now and then.

local Heading = require("game.Heading")

local Bot = class()

local RETARGET_FRAMES = 6     -- how often a bot looks around again
local FOOD_RANGE = 9
local FEAST_RANGE = 16
local EDGE_MARGIN = 3

function Bot.new(random, skill)
  local self = setmetatable({}, Bot)
  self.random = random
  self.skill = skill
  self.phase = random:Int(0, RETARGET_FRAMES - 1)
  self.wander = random:Range(-180, 180)
  self.avoidFrames = 0
  self.avoidHeading = 0
  self.avoidSide = 0
  self.calmFrames = 0
  self.boostFrames = 0
  self.targetX, self.targetY = nil, nil
  return self
end

function Bot:Reset(heading)
  self.wander = heading
  self.avoidFrames = 0
  self.calmFrames = 0
  self.boostFrames = 0
  self.targetX, self.targetY = nil, nil
end

function Bot:Retarget(player, match)
  local x, y = player.x, player.y
  -- A feast reached once is done with: the food there is eaten on the way.
  local feast = match:NearestFeast(x, y, FEAST_RANGE)
  if feast ~= nil and feast == self.feast then
    local dx, dy = feast.x - x, feast.y - y
    if dx * dx + dy * dy < 4 then self.feastDone = feast end
  end
  if feast ~= nil and feast == self.feastDone then feast = nil end
  self.feast = feast
  if feast ~= nil then
    self.targetX, self.targetY = feast.x, feast.y
    if self.boostFrames == 0 and player:CanBoost() and self.random:Chance(0.25) then self.boostFrames = 30 end
    return
  end
  local rad = math.rad(player.heading)
  local food = match.food:Nearest(x, y, math.cos(rad), math.sin(rad), FOOD_RANGE)
  if food ~= nil then
    self.targetX, self.targetY = food.x, food.y
  else
    self.targetX, self.targetY = nil, nil
    self.wander = player.heading + self.random:Range(-60, 60)
  end
end

-- The heading wanted this logic frame, whether to boost, and whether to
-- swerve (turn faster than cruising allows) to get out of danger.
function Bot:Think(player, match, frame)
  local arena = match.arena
  if self.avoidFrames > 0 then
    self.avoidFrames = self.avoidFrames - 1
    return self.avoidHeading, false, true
  end
  if arena:DistanceToEdge(player.x, player.y) < EDGE_MARGIN + 2 * player.size then
    self.targetX, self.targetY = nil, nil
    return arena:InwardHeading(player.x, player.y), false
  end
  -- Just after turning away, a bot keeps its new course for a while
  -- instead of heading straight back for the food behind the obstacle.
  if self.calmFrames > 0 then
    self.calmFrames = self.calmFrames - 1
  elseif (frame + self.phase) % RETARGET_FRAMES == 0 then
    self:Retarget(player, match)
  end

  local boost = false
  if self.boostFrames > 0 then
    self.boostFrames = self.boostFrames - 1
    boost = player:CanBoost()
  elseif player.length > 110 and self.random:Chance(0.002) then
    self.boostFrames = 40
  end
  if self.targetX ~= nil then
    local dx, dy = self.targetX - player.x, self.targetY - player.y
    local toTarget = Heading.To(0, 0, dx, dy)
    -- A target close by and well to the side lies inside the turning
    -- circle: chasing it would only circle it, so the bot lets it go.
    if dx * dx + dy * dy < 6.25 and math.abs(Heading.Normalize(toTarget - player.heading)) > 75 then
      self.targetX, self.targetY = nil, nil
      self.wander = player.heading
      self.calmFrames = 12
    else
      return toTarget, boost
    end
  end
  return self.wander, boost
end

-- The snake's probe found something ahead: kind 1 the map's edge, kind 2
-- the body of snake id at (x, y). A bot already turning away keeps turning
-- the same way for as long as the warnings go on.
function Bot:OnObstacle(player, match, kind, id, x, y)
  if self.avoidFrames > 0 then
    self.avoidFrames = math.max(self.avoidFrames, 8)
    if kind == 2 then
      if self.avoidSide == 0 then self.avoidSide = Bot.SideAway(player, x, y) end
      self.avoidHeading = player.heading + self.avoidSide * 60
    end
    return
  end
  if not self.random:Chance(self.skill) then return end
  self.boostFrames = 0
  self.targetX, self.targetY = nil, nil
  if kind == 1 then
    self.avoidSide = 0
    self.avoidHeading = match.arena:InwardHeading(player.x, player.y)
    self.avoidFrames = 18
  else
    self.avoidSide = Bot.SideAway(player, x, y)
    self.avoidHeading = player.heading + self.avoidSide * 100
    self.avoidFrames = 16
  end
  self.wander = self.avoidHeading
  self.calmFrames = 24
end

-- +1 to turn anticlockwise, -1 clockwise: away from the point (x, y).
function Bot.SideAway(player, x, y)
  local side = Heading.Normalize(Heading.To(player.x, player.y, x, y) - player.heading)
  return side >= 0 and -1 or 1
end

return Bot
